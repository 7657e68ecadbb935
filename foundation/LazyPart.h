#pragma once
// Seldom filled containers of an object, held in one part that the first
// write makes.
//
// Most regions and units never fill their borders, texts, effects or output
// lines; held in the object itself these empty containers cost it a few
// hundred bytes. The object keeps them in a Part struct instead and holds one
// CLazyPart<Part> and, for each container, a CLazyMember of the container's
// own name, all in one anonymous union:
//
//   union {
//     CLazyPart<Part> m_oPart{};
//     CLazyMember<&Part::m_coTexte> m_coTexte;
//   };
//
// Every member of the union is a struct that begins with the same pointer
// (their common initial sequence), so that they share it and the object pays
// for it once. Reading a container of an absent part sees an empty one;
// writing to it makes the part. A member may as well be a text or a flag,
// read as empty or false while the part is absent. The object's destructor
// calls Free().
//
// Containers that still fewer objects fill sit in a struct that the part
// holds by a unique_ptr; their CLazyMember names the path to them,
// CLazyMember<&Part::m_poSub, &Sub::m_coList>, and writing makes both.

#include <memory>
#include <utility>

template <typename Part>
struct CLazyPart {
  Part* m_poPart;

  CLazyPart() = default;
  // The pointer owns the part: the object is not copied with it.
  CLazyPart(const CLazyPart&) = delete;
  CLazyPart& operator=(const CLazyPart&) = delete;

  void Free()
  {
    delete m_poPart;
    m_poPart = nullptr;
  }
};

/// The member at the end of a path of member pointers from an Owner, the
/// steps before the last through a unique_ptr.
template <typename Owner, auto... Path>
struct CLazyPath;

template <typename Owner, typename T, T Owner::*Member>
struct CLazyPath<Owner, Member> {
  using Type = T;
  static T* Find(Owner* owner) { return owner ? &(owner->*Member) : nullptr; }
  static T& Make(Owner& owner) { return owner.*Member; }
};

template <typename Owner, typename Sub, std::unique_ptr<Sub> Owner::*Holder, auto Next, auto... Rest>
struct CLazyPath<Owner, Holder, Next, Rest...> {
  using Deeper = CLazyPath<Sub, Next, Rest...>;
  using Type = typename Deeper::Type;
  static Type* Find(Owner* owner) { return owner ? Deeper::Find((owner->*Holder).get()) : nullptr; }
  static Type& Make(Owner& owner)
  {
    std::unique_ptr<Sub>& sub = owner.*Holder;
    if (!sub) sub = std::make_unique<Sub>();
    return Deeper::Make(*sub);
  }
};

template <typename MemberPointer>
struct CLazyOwner;

template <typename Owner, typename T>
struct CLazyOwner<T Owner::*> {
  using Type = Owner;
};

/// One container of the part under its own name: the reading operations of
/// the standard containers on what it holds, and the appending ones, which
/// make the part.
template <auto First, auto... Rest>
struct CLazyMember {
  using Part = typename CLazyOwner<decltype(First)>::Type;
  using Path = CLazyPath<Part, First, Rest...>;
  using T = typename Path::Type;

  Part* m_poPart;

  CLazyMember() = default;
  CLazyMember(const CLazyMember&) = delete;
  CLazyMember& operator=(const CLazyMember&) = delete;

  /// The container, an empty one while the part is absent.
  const T& Get() const
  {
    static const T empty{};
    const T* found = Path::Find(m_poPart);
    return found ? *found : empty;
  }
  /// The container, the part made if absent.
  T& Make()
  {
    if (!m_poPart) m_poPart = new Part();
    return Path::Make(*m_poPart);
  }
  /// The container if the part is there, else null; makes nothing.
  T* Existing() { return Path::Find(m_poPart); }

  /// Assigns through the part; the empty value makes no part, since an
  /// absent one reads as that value already.
  CLazyMember& operator=(const T& value)
  {
    if (m_poPart || !(value == T())) Make() = value;
    return *this;
  }

  operator const T&() const { return Get(); }
  bool operator==(const T& other) const { return Get() == other; }
  // Two members compare their containers: without it, C++20 finds the
  // comparison with T both ways round through the conversion, ambiguously.
  bool operator==(const CLazyMember& other) const { return Get() == other.Get(); }

  auto size() const { return Get().size(); }
  bool empty() const { return Get().empty(); }
  auto begin() const { return Get().begin(); }
  auto end() const { return Get().end(); }
  decltype(auto) front() const { return Get().front(); }
  decltype(auto) back() const { return Get().back(); }
  template <typename K>
  decltype(auto) operator[](const K& key) const
  {
    return Get()[key];
  }
  template <typename K>
  decltype(auto) at(const K& key) const
  {
    return Get().at(key);
  }
  template <typename K>
  auto find(const K& key) const
  {
    return Get().find(key);
  }
  template <typename K>
  auto count(const K& key) const
  {
    return Get().count(key);
  }

  template <typename... A>
  decltype(auto) push_back(A&&... args)
  {
    return Make().push_back(std::forward<A>(args)...);
  }
  template <typename... A>
  decltype(auto) emplace_back(A&&... args)
  {
    return Make().emplace_back(std::forward<A>(args)...);
  }
  template <typename... A>
  decltype(auto) emplace(A&&... args)
  {
    return Make().emplace(std::forward<A>(args)...);
  }
};
