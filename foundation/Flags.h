#pragma once
#include <bitset>
#include <cstddef>
#include <initializer_list>

// The feature numbers, each under the option that sets it; 12, 13, 27, 33, 37
// and 40 are a report's own, which the CR reader keeps in the report's set,
// the start-up sets 35.
constexpr int kFlagSortBuildings = 0;           // "-sb"
constexpr int kFlagSortTalents = 1;             // "-st"
constexpr int kFlagTalents = 2;                 // "-t"
constexpr int kFlagItems = 3;                   // "-g"
constexpr int kFlagInformation = 4;             // "-k", "-kl", "-klp"
constexpr int kFlagMessages = 5;                // "-n"
constexpr int kFlagPrivateScripts = 6;          // "-pm"
constexpr int kFlagCapacities = 7;              // "-l"
constexpr int kFlagFullMap = 8;                 // "-kk"
constexpr int kFlagIslandOrder = 9;             // "-si"
constexpr int kFlagBalance = 10;                // "-hb"
constexpr int kFlagPrivate = 11;                // "-pb"
constexpr int kFlagHexCoordinates = 12;         // the report's coordinates are hex coordinates
constexpr int kFlagBase36Units = 13;            // unit numbers in base 36
constexpr int kFlagRewriteCR = 14;              // "-cr"
constexpr int kFlagSortPrivate = 15;            // "-sp"
constexpr int kFlagForeign = 16;                // "-u"
constexpr int kFlagDetails = 17;                // "-uv"
constexpr int kFlagMaterialPool = 18;           // "-m"
constexpr int kFlagPrices = 19;                 // "-kl", "-klp"
constexpr int kFlagNewOnly = 20;                // "-un"
constexpr int kFlagQuiet = 21;                  // "-uq"
constexpr int kFlagOffered = 22;                // "-klp"
constexpr int kFlagTalentDiff = 23;             // "-td"
constexpr int kFlagOverview = 24;               // "-up"
constexpr int kFlagSortedIn = 25;               // "-us"
constexpr int kFlagDescriptions = 26;           // "-b"
constexpr int kFlagBase36All = 27;              // a newer Eressea report
constexpr int kFlagSilentTags = 28;             // "-ws"
constexpr int kFlagDebug = 29;                  // "-d"
constexpr int kFlagProgress = 30;               // "-pi"
constexpr int kFlagKeepOrders = 31;             // "-rc"
constexpr int kFlagDebugOnError = 32;           // "-et"
constexpr int kFlagNewCombatStatus = 33;        // newer combat-status numbering
constexpr int kFlagCommanderFirst = 34;         // "-sk"
constexpr int kFlagNoConsole = 35;              // no standard stream is a console
constexpr int kFlagMore = 36;                   // "-more"
constexpr int kFlagNewerRegions = 37;           // the report gives resources as RESOURCE blocks
constexpr int kFlagExtended = 38;               // on unless "-nrzv"
constexpr int kFlagNoWarnings = 39;             // "-wall"
constexpr int kFlagNoTalentPoints = 40;         // the report gives no talent points
constexpr int kFlagNoTemplate = 41;             // "-nv"
constexpr int kFlagPedantic = 42;               // "--pedantic"
constexpr int kFlagQuantisedTalentPoints = 43;  // "-ts"
constexpr int kFlagVersion2 = 44;               // "--version2"
constexpr int kFlagFullRegions = 45;            // "--fullregs"
constexpr int kFlagFirstOnly = 46;              // "-wfirst"
constexpr int kFlagForceDeclare = 47;           // "-fd"
constexpr int kFlagMapRounds = 48;              // "--mapr"
constexpr int kFlagFullComments = 49;           // "--fullcom"
constexpr int kFlagWorldMap = 50;               // "--kkall"
constexpr int kFlagStripDuplicates = 51;        // "--strip-duplicate-descr"
constexpr int kFlagRestricted = 52;             // "--restricted"
constexpr int kFlagNoBattleMessages = 53;       // "--no-battle-messages"

/// A set of feature numbers, one bit for each of the numbers above, since
/// they are tested on every unit and region. Only the program itself names a
/// number; one outside them is a fault of the caller and throws std::out_of_range.
class CFlagSet {
public:
  CFlagSet() = default;
  CFlagSet(std::initializer_list<int> numbers) { insert(numbers.begin(), numbers.end()); }

  void insert(int n) { m_bits.set(Bit(n)); }
  template <typename Iterator>
  void insert(Iterator first, Iterator last)
  {
    for (; first != last; ++first) insert(*first);
  }
  void erase(int n) { m_bits.reset(Bit(n)); }
  std::size_t count(int n) const { return m_bits.test(Bit(n)) ? 1 : 0; }
  bool operator==(const CFlagSet&) const = default;

private:
  static constexpr std::size_t kNumbers = kFlagNoBattleMessages + 1;
  // A negative number becomes one far beyond the range.
  static std::size_t Bit(int n) { return static_cast<std::size_t>(n); }

  std::bitset<kNumbers> m_bits;
};

/// The feature numbers of the run, which its options set; a report's own
/// features stay in that report.
extern CFlagSet g_coFlags;

/// True when feature number n is set.
inline bool HasFlag(int n) { return g_coFlags.count(n) != 0; }
