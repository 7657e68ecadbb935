#pragma once
// The region map of one report: its regions by coordinates and in reading order.

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Hash.h"

class CRegion;
class CReport;
class CReportStream;

/// Game coordinates of a region (z is the plane); orders by x, then y, then z.
/// The coordinate plus the offset, wrapped around the int range (the wider
/// sum is converted modulo 2^32), so that no sum of coordinates overflows.
inline int Offset(int coordinate, int offset)
{
  return static_cast<int>(static_cast<long long>(coordinate) + offset);
}

/// The step dx, dy to the neighbour on the hex grid in each direction, by its
/// number: Nordwesten, Nordosten, Osten, Suedosten, Suedwesten, Westen.
inline constexpr std::array<std::pair<int, int>, 6> kHexSteps{{{-1, 1}, {0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, 0}}};

struct CRegionKey {
  int x = 0;
  int y = 0;
  int z = 0;

  auto operator<=>(const CRegionKey&) const = default;

  /// The coordinates dx, dy away on the same plane.
  CRegionKey Moved(int dx, int dy) const { return {Offset(x, dx), Offset(y, dy), z}; }

  /// The island key of a region on no island.
  static constexpr CRegionKey NoIsland()
  {
    constexpr int kNone = std::numeric_limits<int>::max();
    return {kNone, kNone, kNone};
  }
};

/// The hash of coordinates in hash tables: the run's hash, since the
/// coordinates are a report's to choose.
class CRegionKeyHash {
public:
  std::size_t operator()(const CRegionKey& key) const
  {
    const int words[] = {key.x, key.y, key.z};
    return m_oHash.Bytes(words, sizeof words);
  }

private:
  CRunHash m_oHash;
};

/// The regions of a map by their coordinates, each filed under its own
/// m_nX, m_nY, m_nZ: a slot of the open-addressing table holds just the
/// pointer and 32 bits of the key's hash, where a map node costs 56 bytes and
/// more; the hash spares a probe and a growth reading the regions. The walk in
/// key order goes over a sorted array of the pointers, made when a walk first
/// asks after a change. Owns every region in it.
class CRegionMap {
public:
  using key_type = CRegionKey;
  /// A region with its coordinates, as the walk gives them.
  using value_type = std::pair<CRegionKey, CRegion*>;

  /// Walks the regions in key order.
  class const_iterator {
  public:
    explicit const_iterator(std::vector<CRegion*>::const_iterator at) : m_itAt(at) {}
    value_type operator*() const;
    const_iterator& operator++()
    {
      ++m_itAt;
      return *this;
    }
    bool operator==(const const_iterator&) const = default;

  private:
    std::vector<CRegion*>::const_iterator m_itAt;
  };

  CRegionMap() = default;
  /// Destroys every region in it.
  ~CRegionMap();
  CRegionMap(const CRegionMap&) = delete;
  CRegionMap& operator=(const CRegionMap&) = delete;

  /// The region at the coordinates, null where there is none.
  CRegion* Find(const CRegionKey& key) const;
  /// The region at the coordinates; throws std::out_of_range where there is none.
  CRegion* at(const CRegionKey& key) const;
  /// Files the region at its coordinates in place of the one filed there,
  /// which the caller then owns.
  void Put(CRegion* region);
  /// Gives up the table once the map is read: a read map is looked up far
  /// less than while it fills, and its walk's sorted array, which it keeps,
  /// answers a lookup by a binary search. The next Put makes the table again.
  void Seal();

  std::size_t size() const { return m_nSize; }
  bool empty() const { return m_nSize == 0; }
  const_iterator begin() const { return const_iterator(Sorted().begin()); }
  const_iterator end() const { return const_iterator(Sorted().end()); }

private:
  /// The slot holding the key of the hash, else the free slot where the key belongs.
  std::size_t SlotOf(const CRegionKey& key, std::uint32_t hash) const;
  std::uint32_t HashOf(const CRegionKey& key) const { return static_cast<std::uint32_t>(m_oHash(key)); }
  /// Doubles the table, so that it stays at most three quarters full.
  void Grow();
  /// The table again, from the sorted array.
  void Unseal();
  const std::vector<CRegion*>& Sorted() const;

  /// Null marks a free slot; the size is a power of two.
  std::vector<CRegion*> m_coSlots;
  /// The hash of each filled slot's key.
  std::vector<std::uint32_t> m_coHashes;
  std::size_t m_nSize = 0;
  /// The regions in key order; empty until a walk asks after a change.
  mutable std::vector<CRegion*> m_coSorted;
  /// The table is given up and the sorted array holds every region.
  bool m_bSealed = false;
  CRegionKeyHash m_oHash;
};

class CKarte {
public:
  /// An empty map owned by the report.
  explicit CKarte(CReport* report);
  /// Destroys every region of the map.
  virtual ~CKarte();
  CKarte(const CKarte&) = delete;
  CKarte& operator=(const CKarte&) = delete;

  /// Reads region blocks until the stream is exhausted; turn is the report's.
  void Import(CReportStream& stream, int turn);
  /// Files a region; the map takes ownership and may destroy it at once.
  void Set(CRegion* region);
  /// A block of the region's coordinates and kind was read before: Set
  /// keeps that first one.
  bool Repeats(const CRegion& region) const;
  /// Warns of the repeated block read from the line, with the file and the
  /// coordinates, and counts its own persons in m_nRepeatedPersons.
  void TakeRepetition(const CRegion& region, int line);
  /// The region at the coordinates, else (with useDatabase) the best copy in
  /// the world's region database, else the map's unknown region. Never null.
  CRegion* GetFromECords(int x, int y, int z, bool useDatabase);

  /// No copy is newer than its report: a region's own turn line may make it
  /// older than the report's turn, never newer.
  void CapTurns(int turn);
  /// Appends the regions with an island name, in key order.
  void FillIslandQueue(std::list<CRegion*>& queue);
  /// Recomputes the island keys of the best copies in the world's region database; the number of islands.
  int Islandize();
  /// The island key of the best copy at the coordinates in the world's region database.
  static CRegionKey GetIsland(int x, int y, int z);

  /// Prints the text map of a window of display coordinates to a channel;
  /// a non-null prefix starts every line.
  void DumpMap(const std::string& channel, int cx, int cy, int w, int h, const char* prefix);
  /// The text map of this map's bounds.
  void DumpFullMap(const std::string& channel, const char* prefix);
  /// The text map of the world window.
  void DumpWorldMap(const std::string& channel, const char* prefix);

  /// The four bounds hold a value.
  bool m_bBounds = false;
  /// Smallest and largest display column of a counted region.
  int m_nLeft = 0;
  int m_nRight = 0;
  /// Largest and smallest y of a counted region.
  int m_nTop = 0;
  int m_nBottom = 0;
  /// The owning report; not owned.
  CReport* m_poReport;
  /// The regions in reading order; not owning.
  std::vector<CRegion*> m_coRegions;
  /// The regions by coordinates; owns every region in it.
  CRegionMap m_coMap;
  /// What GetFromECords gives for coordinates it knows nothing of, made at
  /// the first such call; not in the map.
  std::unique_ptr<CRegion> m_poUnknown;
  /// The report's own persons in region blocks that repeat an earlier block
  /// of their coordinates and kind: they are not read, but not missing either.
  int m_nRepeatedPersons = 0;

  /// The world window over the counted regions of all maps of the run.
  static bool m_bWMap;
  static int m_nWLeft;
  static int m_nWRight;
  static int m_nWTop;
  static int m_nWBottom;
};
