/*
 * Checks how a CEinheit is read from the lines of a report. The constructor takes lines from the
 * stream until a header that does not belong to the unit, and leaves the stream standing on it.
 * Tagged lines go to fields or, if the unit has none for them, to its block values; known
 * sub-blocks fill orders, talents, items, spells and messages. The fixture supplies a report with
 * own faction 5 and a region linked to it, and Read turns a piece of text into a unit. The last
 * suite reads the units of whole reports.
 */
#include "report/Einheit.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/ConfigFile.h"
#include "foundation/Flags.h"
#include "report/Karte.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/TagTable.h"
#include "support/ConfigFixture.h"
#include "support/CraftedKeys.h"
#include "support/FileTestName.h"
#include "support/StreamAt.h"

namespace {

using Strings = std::vector<std::string>;
using Items = std::vector<std::pair<std::string, int>>;

// Copies the items in stored order, so that a comparison also catches a changed order or a merged
// entry.
Items ItemsOf(const CEinheit& unit)
{
  Items items;
  for (const auto& [name, count] : unit.m_coGegenstaende) items.emplace_back(name, count);
  return items;
}

class EinheitTest : public ConfigFixture {
protected:
  EinheitTest()
  {
    g_sConfigPathName = PRAVLIN_CONFIG_DIR "/.eressearc";
    g_sConfigFile = g_sConfigPathName;
    InitTags();
    m_report = std::make_unique<CReport>("");
    m_report->m_nPartei = 5;
    m_region = std::make_unique<CRegion>("Ebene", 1, 2, 0, 10);
    // The unit knows only its region, so this link is its way to the report and to the own
    // faction's number. It is needed before a unit is read, because reading may mark the region.
    m_region->m_poKarte = m_report->m_poKarte;
  }

  /// Reads the unit that text begins with; the stream stays for the test.
  CEinheit& Read(const std::string& text)
  {
    // Each call replaces the stream and the unit of the call before, so a reference from an
    // earlier Read must not be used afterwards.
    m_stream = std::make_unique<StreamAt>(m_dir, text);
    m_unit = std::make_unique<CEinheit>(m_stream->m_stream, m_region.get());
    return *m_unit;
  }

  CReportStream& Stream() { return m_stream->m_stream; }

  std::unique_ptr<CReport> m_report;
  std::unique_ptr<CRegion> m_region;
  std::unique_ptr<StreamAt> m_stream;
  std::unique_ptr<CEinheit> m_unit;
};

Strings Orders(const CValArray& orders)
{
  Strings texts;
  for (const CValue& order : *orders.GetArray()) texts.push_back(order.AsString(false));
  return texts;
}

/// A block value of the unit, typeless when it has none.
CValue Stored(const CBlockBase& block, const std::string& name) { return block.GetValue(name, CValue()); }

Strings TalentNames(const CEinheit& unit)
{
  Strings names;
  for (const CTalent& talent : unit.m_coTalente) names.push_back(talent.m_sName);
  return names;
}

TEST_F(EinheitTest, AUnitWithoutAnzahlAndParteiHasOnePersonAndAnUnknownFaction)
{
  CEinheit& unit = Read("EINHEIT 4711\n\"Hans\";Name\n");

  EXPECT_EQ(unit.m_nNummer, 4711);
  EXPECT_EQ(unit.m_sName, "Hans");
  // One person is assumed when the line is missing, whereas faction, Tarnung and the aura values
  // become -1, which keeps a missing line apart from a reported 0.
  EXPECT_EQ(unit.m_nAnzahl, 1);
  EXPECT_EQ(unit.m_nPartei, -1);
  EXPECT_EQ(unit.m_nTarnung, -1);
  EXPECT_EQ(unit.m_nAura, -1);
  EXPECT_EQ(unit.m_nAuramax, -1);
  EXPECT_EQ(unit.m_poRegion, m_region.get());
  EXPECT_FALSE(m_region->m_bOwnUnits);
  EXPECT_TRUE(Stream().m_bEOF);
}

TEST_F(EinheitTest, TaggedLinesFillTheFieldsAndALineOfTheWrongKindIsPassedOver)
{
  // The last two lines repeat Anzahl with a text and Name with a number. Both have to leave the
  // earlier 7 and Die Axt alone, cause no message and not turn up among the block values.
  CEinheit& unit = Read(
      "EINHEIT 12\n3;temp\n4;Alias\n\"Die Axt\";Name\n\"Grimmig\";Beschr\n5;Partei\n6;Anderepartei\n"
      "7;Anzahl\n\"Zwerge\";Typ\n\"Orks\";wahrerTyp\n8;Burg\n9;Schiff\n10;Silber\n11;Gruppe\n2;Kampfstatus\n"
      "1;bewacht\n1;belagert\n1;Parteitarnung\n3;Tarnung\n40;Aura\n50;Auramax\n1;Hunger\n1;Verraeter\n"
      "\"ARBEITE\";Default\n\"geheim\";privat\n\"gut\";hp\n"
      "\"falsch\";Anzahl\n99;Name\n");

  const std::vector<std::pair<int, int>> numbers = {
      {unit.m_nTemp, 3},          {unit.m_nAlias, 4},     {unit.m_nPartei, 5},     {unit.m_nAnderePartei, 6},
      {unit.m_nAnzahl, 7},        {unit.m_nBurg, 8},      {unit.m_nSchiff, 9},     {unit.m_nSilber, 10},
      {unit.m_nGruppe, 11},       {unit.m_nKampfstatus, 2}, {unit.m_nBewacht, 1},  {unit.m_nBelagert, 1},
      {unit.m_nParteitarnung, 1}, {unit.m_nTarnung, 3},   {unit.m_nAura, 40},      {unit.m_nAuramax, 50},
      {unit.m_nHunger, 1},        {unit.m_nVerraeter, 1},
  };
  for (std::size_t n = 0; n < numbers.size(); ++n) EXPECT_EQ(numbers[n].first, numbers[n].second) << "field " << n;
  EXPECT_EQ(Strings({unit.m_sName, unit.m_sBeschr, unit.m_sTyp, unit.m_sWahrerTyp, unit.m_sDefault, unit.m_sPrivat,
                     unit.m_sHp.Get().Get()}),
            Strings({"Die Axt", "Grimmig", "Zwerge", "Orks", "ARBEITE", "geheim", "gut"}));
  EXPECT_TRUE(g_recordedMessages.empty());
  EXPECT_TRUE(unit.m_coValues.empty());
}

// Tags that anyone can make to share one value of the standard string hash:
// each is still a tag of its own.
TEST_F(EinheitTest, TagsMadeToShareOneStringHashKeepTheirOwnValues)
{
  const std::vector<std::string> names = crafted::NamesOfOneStringHash(32);
  std::string text = "EINHEIT 12\n";
  for (std::size_t i = 0; i < names.size(); ++i) text += std::to_string(i + 1) + ";" + names[i] + "\n";
  const CEinheit& unit = Read(text);
  // The qualified call is needed because CEinheit's own GetValue, which takes a name and a sub
  // name, hides the one of the base class. The values start at 1, so 0 is never an expected
  // result.
  for (std::size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(unit.CBlockBase::GetValue(names[i], CValue()).m_nValue, static_cast<int>(i + 1)) << i;
}

TEST_F(EinheitTest, VerkleidungIsTheFactionShownToOthers)
{
  EXPECT_EQ(Read("EINHEIT 1\n77;Verkleidung\n").m_nAnderePartei, 77);
}

struct OwnCase {
  int unitFaction;  // 999: no Partei line
  int ownFaction;
  bool marks;
};

class EinheitOwnTest : public EinheitTest, public testing::WithParamInterface<OwnCase> {};

// Equal numbers are not enough: 0 with 0 and -1 with -1 leave the region unmarked. The case
// without a Partei line and with own faction -1 matters most, since the unit's faction is then -1
// as well.
TEST_P(EinheitOwnTest, OnlyAUnitOfTheOwnFactionMarksItsRegion)
{
  const OwnCase& c = GetParam();
  m_report->m_nPartei = c.ownFaction;
  const std::string partei = c.unitFaction == 999 ? "" : std::to_string(c.unitFaction) + ";Partei\n";

  Read("EINHEIT 1\n" + partei);

  EXPECT_EQ(m_region->m_bOwnUnits, c.marks);
}

INSTANTIATE_TEST_SUITE_P(Factions, EinheitOwnTest,
                         testing::Values(OwnCase{5, 5, true}, OwnCase{6, 5, false}, OwnCase{0, 0, false},
                                         OwnCase{999, 5, false}, OwnCase{999, -1, false}, OwnCase{-1, -1, false}),
                         [](const testing::TestParamInfo<OwnCase>& info) {
                           // Test names may hold only letters, digits and underscores, so a minus
                           // sign is spelt out: the case {999, -1} becomes unit_none_own_minus1.
                           const auto name = [](int n) { return n < 0 ? "minus" + std::to_string(-n) : std::to_string(n); };
                           const std::string unit = info.param.unitFaction == 999 ? "none" : name(info.param.unitFaction);
                           return "unit_" + unit + "_own_" + name(info.param.ownFaction);
                         });

TEST_F(EinheitTest, TheDefaultOrderStandsInForMissingCommands)
{
  CEinheit& unit = Read("EINHEIT 1\n\"LERNE Reiten\";Default\n");

  // The default order becomes the only command but has no line in a COMMANDS block, so no line
  // number is kept for it.
  EXPECT_EQ(Orders(unit.m_coCommands), Strings({"LERNE Reiten"}));
  EXPECT_TRUE(unit.m_coCommandLines.empty());
}

TEST_F(EinheitTest, CommandsWinOverTheDefaultOrderAndRememberTheirLines)
{
  CEinheit& unit = Read("EINHEIT 1\n\"LERNE Reiten\";Default\nCOMMANDS\n\"ARBEITE\"\n\"// Kommentar\"\n");

  EXPECT_EQ(Orders(unit.m_coCommands), Strings({"ARBEITE", "// Kommentar"}));
  EXPECT_EQ(unit.m_coCommandLines, std::vector<int>({4, 5}));
  EXPECT_TRUE(unit.m_coCommands.Get().m_bModified);
  EXPECT_EQ(unit.m_coOutput.Get().Size(), 0);
}

TEST_F(EinheitTest, FullcomCopiesCommentOrdersWithoutMarkingTheOutputChanged)
{
  g_coFlags.insert(49);

  CEinheit& unit = Read("EINHEIT 1\nCOMMANDS\n\"// Kommentar\"\n\"\"\n\"ARBEITE\"\n1;Anzahl\n");

  EXPECT_EQ(Orders(unit.m_coCommands), Strings({"// Kommentar", "", "ARBEITE"}));
  // Only the comment is copied. The empty order stays among the commands but does not reach the
  // output, and copying does not count as a change by the user.
  EXPECT_EQ(Orders(unit.m_coOutput), Strings({"// Kommentar"}));
  EXPECT_FALSE(unit.m_coOutput.Get().m_bModified);
  // The number line after the block is the unit's again.
  EXPECT_TRUE(g_recordedMessages.empty());
}

// The server gives a TEMP block's lines to the new unit: its comments stay
// among them, the unit's own before and after it are copied.
TEST_F(EinheitTest, FullcomLeavesTheCommentsOfTempBlocksInTheirBlock)
{
  g_coFlags.insert(49);

  CEinheit& unit = Read(
      "EINHEIT 1\nCOMMANDS\n\"// vorher\"\n\"MACHE TEMP a\"\n\"// neu\"\n\"// #after 2 { LERNE Reiten }\"\n"
      "\"ENDE\"\n\"// nachher\"\n");

  EXPECT_EQ(Orders(unit.m_coOutput), Strings({"// vorher", "// nachher"}));
  // Orders are counted from 0. 2 and 3 lie between MACHE TEMP and ENDE; the comments 0 and 5 lie
  // outside, and the two lines that open and close the block are no comments themselves.
  for (int order = 0; order < 6; ++order) EXPECT_EQ(unit.IsTempComment(order), order == 2 || order == 3) << order;
}

TEST_F(EinheitTest, OnlyTheSeldomBlocksMakeTheUnitsSeldomPart)
{
  struct Case {
    const char* blocks;
    bool made;
  };
  const Case cases[] = {
      {"COMMANDS\n\"ARBEITE\"\n\"// Kommentar\"\nTALENTE\n30 1;Reiten\nGEGENSTAENDE\n3;Schwert\n", false},
      {"EFFECTS\n\"verzaubert\"\n", true},
      {"SPRUECHE\n\"Feuerball\"\n", true},
      {"EINHEITSBOTSCHAFTEN\n\"Hallo\"\n", true},
      {"KAMPFZAUBER 2\n\"Schild\";name\n", true},
  };
  for (const Case& test : cases) {
    const CEinheit& unit = Read(std::string("EINHEIT 1\n3;Anzahl\n") + test.blocks);
    // The part is made only when a block needs it, so a null pointer means that the unit has none
    // of these blocks. The first case contains a comment order and still makes none, as flag 49 is
    // not set yet.
    EXPECT_EQ(unit.m_oSeldom.m_poPart != nullptr, test.made) << test.blocks;
  }
  // A comment order copied to the output lines under "--fullcom" makes it too.
  g_coFlags.insert(49);
  EXPECT_NE(Read(std::string("EINHEIT 1\n") + cases[0].blocks).m_oSeldom.m_poPart, nullptr);
}

TEST_F(EinheitTest, TalentsAreSortedByLevelKeepingTheOrderOfEqualLevels)
{
  CEinheit& unit = Read("EINHEIT 1\nTALENTE\n1620 8;Hiebwaffen\n30 1;Reiten\n1710 8;Taktik\n90;Magie\n300 4 2;Bogen\n");

  // The sort is by falling level and stable: Hiebwaffen stays before Taktik, both level 8,
  // although Taktik has more points (1710 against 1620). Magie has one number only, so its level
  // counts as 0 and it comes last.
  EXPECT_EQ(TalentNames(unit), Strings({"Hiebwaffen", "Taktik", "Bogen", "Reiten", "Magie"}));
  const CTalent& bogen = unit.m_coTalente[2];
  EXPECT_EQ(std::vector<int>({bogen.m_nPunkte, bogen.m_nStufe, bogen.m_nDritte}), std::vector<int>({300, 4, 2}));
  const CTalent& magie = unit.m_coTalente.back();
  EXPECT_EQ(std::vector<int>({magie.m_nPunkte, magie.m_nStufe, magie.m_nDritte}), std::vector<int>({90, 0, 0}));
}

struct SpellingCase {
  const char* items;
  const char* spells;
};

class EinheitSpellingTest : public EinheitTest, public testing::WithParamInterface<SpellingCase> {};

TEST_P(EinheitSpellingTest, ItemsAndSpellsAreReadUnderBothSpellingsOfTheirHeaders)
{
  CEinheit& unit = Read(std::string("EINHEIT 1\n") + GetParam().items + "\n250;Silber\n3;Schwert\n" +
                        GetParam().spells + "\n\"Feuerball\"\n7;Stufe\n\"Blitz\"\nBURG 3\n");

  // The items keep the order of the report; sorted by name, Schwert would come first. Without a
  // Silber line of its own the unit takes its silver from the item.
  EXPECT_EQ(ItemsOf(unit), Items({{"Silber", 250}, {"Schwert", 3}}));
  EXPECT_EQ(unit.m_nSilber, 250);
  EXPECT_EQ(unit.m_coSprueche, Strings({"Feuerball", "", "Blitz"}));
}

// The second header is split after \xDC because a hex escape takes in every hex digit that
// follows, and the C of CHE is one. \xC4 needs no split, as N is no hex digit.
INSTANTIATE_TEST_SUITE_P(Headers, EinheitSpellingTest,
                         testing::Values(SpellingCase{"GEGENSTAENDE", "SPRUECHE"},
                                         SpellingCase{"GEGENST\xC4NDE", "SPR\xDC"
                                                                        "CHE"}),
                         [](const testing::TestParamInfo<SpellingCase>& info) {
                           return info.index == 0 ? std::string("AE_UE") : std::string("Umlauts");
                         });

TEST_F(EinheitTest, TheUnitsOwnSilverWinsOverItsSilverItem)
{
  CEinheit& unit = Read("EINHEIT 1\n100;Silber\nGEGENSTAENDE\n250;Silber\n");

  // The item does not overwrite the field, whichever number is greater, and the list of items
  // keeps its own 250.
  EXPECT_EQ(unit.m_nSilber, 100);
  EXPECT_EQ(ItemsOf(unit), Items({{"Silber", 250}}));
}

TEST_F(EinheitTest, EffectsMessagesAndCombatSpellsAreKept)
{
  CEinheit& unit = Read(
      "EINHEIT 1\nEFFECTS\n\"verzaubert\"\nEINHEITSBOTSCHAFTEN\n\"Hallo\"\n\"Tschuess\"\n"
      "KAMPFZAUBER 2\n\"Schild\";name\n4;level\nKAMPFZAUBER 3\n\"Sturm\";name\n");

  EXPECT_EQ(unit.m_coEffects, Strings({"verzaubert"}));
  EXPECT_EQ(unit.m_coBotschaften, Strings({"Hallo", "Tschuess"}));
  ASSERT_EQ(unit.m_coKampfzauber.size(), 2u);
  EXPECT_EQ(Stored(*unit.m_coKampfzauber[0], "name").AsString(false), "Schild");
  EXPECT_EQ(Stored(*unit.m_coKampfzauber[0], "level").m_nValue, 4);
  // Every KAMPFZAUBER header opens a block of its own, and the number behind the word is kept as
  // the block's first key.
  EXPECT_EQ(unit.m_coKampfzauber[1]->m_oKey1.Value().m_nValue, 3);
}

TEST_F(EinheitTest, AForeignHeaderEndsTheUnitAndStaysCurrent)
{
  CEinheit& unit = Read("EINHEIT 1\n2;Anzahl\nBURG 7\n\"Turm\";Name\n");

  EXPECT_EQ(unit.m_nAnzahl, 2);
  EXPECT_EQ(unit.m_sName, "");
  // The header must still be the current line, because whoever reads the report next has to see
  // it; had the unit read past it, the castle would be lost. Turm is therefore not the unit's
  // name.
  EXPECT_EQ(Stream().m_enType, LT_BLOCK);
  EXPECT_EQ(Stream().m_sValue, "BURG");
  EXPECT_EQ(Stream().m_nLine, 3);
  EXPECT_TRUE(g_recordedMessages.empty());
}

TEST_F(EinheitTest, UnknownTagsAreWarnedAboutAndStoredKnownExtrasAreStoredSilently)
{
  CEinheit& unit = Read(
      "EINHEIT 1\n\"ja\";Unsinn\n1;ejcOrdersConfirmed\n500;weight\n\"Menschen\";typprefix\n"
      "300;Kapazitaet\n20;Ladung\n\"Rot\";Parteiname\n");

  // The warning names the file and the line, 2, counted from the unit's header. The other six tags
  // are known and cause none.
  EXPECT_EQ(g_recordedMessages, Strings({Stream().m_sFileName + "(2) : Warnung: Unbekannte Feldkennung: Unsinn\n"}));
  EXPECT_EQ(Stored(unit, "Unsinn").AsString(false), "ja");
  EXPECT_EQ(Stored(unit, "weight").m_nValue, 500);
  EXPECT_EQ(Stored(unit, "typprefix").AsString(false), "Menschen");
  // Seven tags are read but four values are kept. So three of the known ones are dropped without a
  // message.
  EXPECT_EQ(unit.m_coValues.size(), 4u);
}

TEST_F(EinheitTest, ConfiguredTagsAndOptionWsSilenceTheWarning)
{
  AdditionalTag::Add("EINHEIT", "Befehle");
  Read("EINHEIT 1\n\"x\";Befehle\n");
  EXPECT_TRUE(g_recordedMessages.empty());

  // Flag 28 silences the warning for any unknown tag, but the value is stored all the same.
  g_coFlags.insert(28);
  CEinheit& unit = Read("EINHEIT 2\n\"y\";Unsinn\n");
  EXPECT_TRUE(g_recordedMessages.empty());
  EXPECT_EQ(Stored(unit, "Unsinn").AsString(false), "y");
}

TEST_F(EinheitTest, SubBlocksTheHierarchyAdmitsAreKeptAsGenericBlocks)
{
  // The path is changed after the fixture has called InitTags, but it has to be set before the
  // unit is read, since this entry is what lets ZIELE stand below EINHEIT. Without it the header
  // would be foreign and end the unit.
  g_sConfigPathName = m_dir.Write(".pravlinrc", "[CRHierarchy]\n\"EINHEIT\",0,0,0,1,\"nummer\",\"ZIELE\"\n");

  CEinheit& unit = Read("EINHEIT 1\nZIELE\n\"Nord\";weg\n3;Anzahl\n");

  bool found = false;
  const auto ziele = unit.GetBlock("ZIELE", found, CValue(), CValue(), CValue());
  ASSERT_TRUE(ziele);
  EXPECT_EQ(Stored(*ziele, "weg").AsString(false), "Nord");
  // The number line belongs to the sub-block, which admits no further header.
  EXPECT_EQ(Stored(*ziele, "Anzahl").m_nValue, 3);
  // The unit keeps its default of 1, since the 3 went to the sub-block.
  EXPECT_EQ(unit.m_nAnzahl, 1);
}

}  // namespace

namespace {

struct RealReport {
  const char* file;
  int units;
};

class EinheitRealTest : public EinheitTest, public testing::WithParamInterface<RealReport> {};

// Every EINHEIT block of a real report, read where it stands.
TEST_P(EinheitRealTest, EveryUnitOfARealReportReadsWithoutWarnings)
{
  CReportStream stream(PRAVLIN_REPORTS_DIR "/" + std::string(GetParam().file));
  std::vector<std::unique_ptr<CEinheit>> units;
  for (stream.PrepareLine(); !stream.m_bEOF;) {
    // The constructor stops on the header after the unit, which is often the next EINHEIT.
    // PrepareLine is therefore called only in the other branch; a call after each unit would skip
    // every unit that directly follows another.
    if (stream.m_enType == LT_BLOCK && stream.m_sValue == "EINHEIT")
      units.push_back(std::make_unique<CEinheit>(stream, m_region.get()));
    else
      stream.PrepareLine();
  }

  EXPECT_EQ(units.size(), static_cast<std::size_t>(GetParam().units));
  EXPECT_EQ(g_recordedMessages, Strings());
  for (const auto& unit : units) {
    EXPECT_GT(unit->m_nNummer, 0);
    EXPECT_FALSE(unit->m_sName.empty()) << unit->m_nNummer;
  }
}

INSTANTIATE_TEST_SUITE_P(Reports, EinheitRealTest,
                         testing::Values(RealReport{"1000-demo.cr", 269}, RealReport{"334-42.cr", 13},
                                         RealReport{"1234-bLa.cr", 1}, RealReport{"drachensgrab-9.cr", 22},
                                         RealReport{"latin1-and-merge/tc007_550-foo.cr", 3}),
                         [](const testing::TestParamInfo<RealReport>& info) { return FileTestName(info.param.file); });

}  // namespace
