#pragma once
// The one value type of scripts, CR blocks and the world model's answers.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

/// The kind of a value; scripts see these numbers through typeof(). One byte,
/// so that kind, flag and integer share eight bytes: a large report holds
/// hundreds of thousands of values.
enum ValueType : unsigned char {
  VT_NON = 0,  ///< typeless: no value
  VT_ERR = 1,  ///< error value, m_sValue is the message
  VT_INT = 2,
  VT_FLT = 3,
  VT_STR = 4,
  VT_REF = 5,  ///< refers to another value, never to a reference
  VT_ARR = 6,
  VT_DIC = 7,
};

class CValue;
/// The elements of an array value.
using CValueVector = std::vector<CValue>;
/// The entries of a dictionary value. std::string compares its bytes as
/// unsigned char, so keys order as unsigned bytes, a prefix first.
using CValueMap = std::map<std::string, CValue>;

/// The element count at which a store into a container warns.
extern int g_nContainerLimit;

/// A value, or all values together, would hold more than its bound; ends the run.
class CValueBoundException {
public:
  explicit CValueBoundException(bool all) : m_bAll(all) {}

  /// The run's closing message.
  const char* Message() const;

  /// All values together, not one of them.
  bool m_bAll;
};

/// A value of one of the eight kinds; arrays and dictionaries own their
/// elements, a reference owns nothing. No operation throws but at the bounds
/// of what values hold (CValueBoundException): failures give error values,
/// typeless values or false.
class CValue {
public:
  /// What one value holds at most, in bytes: a text its length; a container
  /// kSlotBytes for each element and key plus what the elements and keys
  /// hold, nested containers counted. Checked where a text is made and
  /// where a container is copied whole.
  static constexpr std::int64_t kValueBound = std::int64_t{16} << 20;
  /// What all values hold together at most, counted as for one value. The
  /// reports keep their texts apart; the values of real scripts hold a few
  /// MB even on the largest reports, so this leaves them far room and keeps
  /// a run far within the memory of a small machine.
  static constexpr std::int64_t kAllValuesBound = std::int64_t{256} << 20;
  static constexpr std::int64_t kSlotBytes = 64;
  /// What all values hold at present.
  static std::int64_t m_nAllHeld;

  /// Throws when a value of that many bytes would pass its bound.
  static void CheckValueBound(std::int64_t bytes);
  /// Throws when that many bytes more would take all values past their
  /// bound; looks at the run-time limit first when they are many.
  static void Admit(std::int64_t bytes);

  ValueType m_enType;
  /// Assignment refuses a source of another kind; never copied.
  bool m_bFixedType;
  /// A line that the system itself put into an output-line array
  /// (CValArray::AppendNotice); copies keep it, an assignment takes the
  /// source's. Shares the eight bytes of kind, flag and integer.
  bool m_bNotice;
  /// Report text, or text built from it: shown, compared and stored, never
  /// run as script. On a dictionary: some key is such text. Copies,
  /// assignments and concatenations carry it. Shares the same eight bytes.
  bool m_bData : 1;
  /// A number that the system writes itself (NumberText): never report
  /// text, whatever object it numbers. Copies keep it; what is made of it
  /// does not.
  bool m_bNumberText : 1;
  /// An output line that pravlin itself continues on the next one (a long
  /// private description): its backslash at the end is the server's mark of
  /// continuation, not a text's. Copies and assignments take the source's.
  bool m_bContinued : 1;
  /// The integer value; for reals the integer part.
  int m_nValue;
  /// The real value; integers hold the same number here.
  double m_dValue;
  /// VT_REF: the target (CValue*); VT_ARR: an owned CValueVector, null
  /// while the array is empty and nobody asked for its elements to change;
  /// VT_DIC: an owned CValueMap; null otherwise. Use the typed accessors.
  void* m_pData;
  /// VT_STR: the text; VT_ERR: the message.
  std::string m_sValue;

  CValue();
  /// A real limited to plus or minus 1e50, its integer part truncated; a
  /// limited one carries the end of the int range on its side.
  CValue(double x);
  CValue(int n);
  CValue(char const* text);
  CValue(std::string text);
  /// An empty array or dictionary (or a plain empty value of another kind;
  /// a reference needs a target, so VT_REF gives a typeless value).
  explicit CValue(ValueType type);
  /// A deep copy, or with asReference a reference to source. A reference
  /// source always gives a reference to the same target.
  CValue(CValue const& source, bool asReference = false);
  /// Takes over the contents; source is left typeless.
  CValue(CValue&& source) noexcept;
  virtual ~CValue();

  /// Writes through a reference. A fixed-type value refuses a source of
  /// another kind and returns a shared error value instead of itself.
  CValue& operator=(CValue const& source);

  /// Makes the value (or its target) an error value with the message.
  void Error(char const* message);
  /// Byte length of a string, element count of a container, else -1.
  int Size() const;
  /// An array's index n as integer, a dictionary's n-th key as string, else typeless.
  CValue GetNth(int n) const;
  /// The element under the key, writable; a shared typeless or error value
  /// when there is none. Valid until the container changes.
  CValue& GetAt(CValue const& key) const;
  /// Stores, appends (array index = count) or, for a typeless value in a
  /// dictionary, removes. False when the store cannot be made.
  bool SetAt(CValue const& key, CValue const& value);
  void Remove(CValue const& key);
  void Clear();
  void swap(CValue& other);
  /// The text of the value; expand writes array elements instead of the count.
  std::string AsString(bool expand) const;
  /// AsString(false) in a shared buffer that the next call overwrites.
  char const* c_str() const;

  /// A unit's, building's, ship's or faction's number as the game writes it
  /// (itoan): a text of the system's own.
  static CValue NumberText(int number, int base);
  /// Marks the texts of the value and of its elements, and the keys of its
  /// dictionaries, as report text; other kinds, references and number texts
  /// stay as they are.
  void MarkData();
  /// Whether the (resolved) value is report text.
  bool IsData() const;

  /// The value itself, or the target of a reference.
  CValue& Resolved();
  CValue const& Resolved() const;
  /// The elements of the (resolved) value, null when it is no array. The
  /// writable form makes the elements of an empty array.
  CValueVector* GetArray();
  CValueVector const* GetArray() const;
  /// The entries of the (resolved) value, null when it is no dictionary.
  CValueMap* GetDict();
  CValueMap const* GetDict() const;

  /// Integer part truncated toward zero; NaN and parts beyond 32 bits give -2147483648.
  static int Truncated(double x);
  /// Integer part of x moved 1e-5 away from zero first: 2.999995 counts as 3.
  static int Nudged(double x);
  /// A magnitude above 1e50 becomes 1e50 with the sign kept.
  static double Limited(double x);

  // Script operators; operands are resolved and never changed.
  CValue operator+(CValue const& right) const;
  /// Whether this + right is this text with right's text after it.
  bool SumAppends(CValue const& right) const;
  /// Makes this text (or its target) what an assignment of this + right
  /// makes it, in place; only where SumAppends.
  void AppendSum(CValue const& right);
  CValue operator-(CValue const& right) const;
  CValue operator*(CValue const& right) const;
  CValue operator/(CValue const& right) const;
  CValue operator%(CValue const& right) const;
  /// The script operator ^.
  CValue Pow(CValue const& right) const;
  CValue operator-() const;
  bool operator&&(CValue const& right) const;
  bool operator||(CValue const& right) const;
  bool operator!() const;
  bool operator==(CValue const& right) const;
  bool operator<(CValue const& right) const;
  bool operator>(CValue const& right) const;
  bool operator<=(CValue const& right) const;
  bool operator>=(CValue const& right) const;

private:
  /// Frees an owned container.
  void Release();
  /// Replaces the contents by those of source, which is left typeless.
  void TakeContents(CValue& source);
  /// AsString below the arrays in open, which are being written already.
  std::string Text(bool expand, std::vector<CValue const*>& open) const;
};

/// Allocates the entries of a store of values (the variables) and counts
/// them with what all values hold: an entry costs more than its value, and
/// a script that keeps many small values holds more than their texts.
template <typename T>
class CHeldAllocator {
public:
  using value_type = T;

  CHeldAllocator() = default;
  template <typename U>
  CHeldAllocator(const CHeldAllocator<U>&) noexcept
  {
  }

  T* allocate(std::size_t n)
  {
    const auto bytes = static_cast<std::int64_t>(n * sizeof(T));
    CValue::Admit(bytes);
    T* entries = std::allocator<T>().allocate(n);
    CValue::m_nAllHeld += bytes;
    return entries;
  }
  void deallocate(T* entries, std::size_t n) noexcept
  {
    CValue::m_nAllHeld -= static_cast<std::int64_t>(n * sizeof(T));
    std::allocator<T>().deallocate(entries, n);
  }

  template <typename U>
  bool operator==(const CHeldAllocator<U>&) const noexcept
  {
    return true;
  }
};

/// An output-line array: an array that refuses to become anything else.
class CValArray : public CValue {
public:
  /// Set by every append of lines; read by nobody.
  bool m_bModified;

  CValArray();
  /// A copy of the lines, fixed again and not yet modified.
  CValArray(CValArray const& other);
  CValArray& operator=(CValArray const& other);
  using CValue::operator=;

  /// Appends a copy of the value and marks the array modified.
  void push_back(CValue const& value);
  /// Appends one of the system's own notices (a reported message, the note
  /// that a counter ran out). It is marked as a notice and leaves
  /// m_bModified alone: it neither replaces a unit's CR orders nor hides its
  /// CR comments, as the lines of the scripts do. Appends at the container
  /// limit too.
  void AppendNotice(std::string const& text);
  /// Whether some element is not a notice: a line of the scripts.
  bool HasScriptLines() const;
};

/// An assignable place: refers to the target, or to the target's own target.
class CReference : public CValue {
public:
  explicit CReference(CValue& target);
  using CValue::operator=;
};
