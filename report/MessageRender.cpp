// A message as text: the server's own, or built from the report's message
// types in their older form ("{...}" placeholders) or their newer form ('$name'
// values and '$fn(...)' calls answered by the scripts' "EMR_" functions).
#include <vector>

#include "foundation/Message.h"
#include "foundation/Numbers.h"
#include "foundation/RegExp.h"
#include "foundation/StackRoom.h"
#include "foundation/Utility.h"
#include "foundation/Value.h"
#include "report/Bauwerk.h"
#include "report/Einheit.h"
#include "report/Karte.h"
#include "report/Message.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/Schiff.h"
#include "script/UserFunction.h"

namespace {

using Iterator = std::string::const_iterator;

// Shown when the type has no template and the message brings no text of its own.
constexpr const char* kNoText = "(MSG: kein Messagetyp und kein 'rendered')";
/// Calls and quoted texts inside one another in one template, far above any
/// message type of a game; a deeper one is cut off there.
constexpr int kMaxRenderDepth = 100;

// A missing value becomes an empty text, which callers use to test whether there is anything to
// show.
std::string TextOf(const CValue& value)
{
  return value.m_enType == VT_NON ? std::string() : value.Resolved().AsString(false);
}

bool IsInt(const CValue& value) { return value.Resolved().m_enType == VT_INT; }

int IntOf(const CValue& value) { return IsInt(value) ? value.Resolved().m_nValue : 0; }

// ASCII only, so an underscore or an umlaut ends a name.
bool IsNameChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

void SkipBlanks(Iterator& pos, const Iterator& end)
{
  while (pos != end && *pos == ' ') ++pos;
}

// The name and coordinates of a region, "Name (x,y)" or "Name (x,y,z)".
std::string RegionText(const std::string& name, int x, int y, int z)
{
  // The plane appears only when it is not 0: "Name (3,-4)", but "Name (3,-4,1)".
  std::string text = name + " (" + ToString(x) + "," + ToString(y);
  if (z != 0) text += "," + ToString(z);
  return text + ")";
}

// The pointer leads into the report's own map, and Render's iterators run over that same string,
// so the entry must stay unchanged while a message is rendered.
const std::string* TemplateOf(const CReport* report, int type)
{
  if (!report) return nullptr;
  const auto found = report->m_coMessageTypes.find(type);
  return found == report->m_coMessageTypes.end() ? nullptr : &found->second;
}

/// The form of the report's message types: 0 none, 1 older, 2 newer.
int FormOf(const CReport* report) { return report ? report->m_enMsgFormat : 0; }

// The object path that "EMR_region" evaluates: the only form in which a
// message value may reach the evaluator, so that no text of a report is run.
bool IsRegionPath(const std::string& text)
{
  return CRegExp::Match(text, "^REGION\\[-?[0-9]+,-?[0-9]+,-?[0-9]+\\]$");
}

// The reading state of one newer-form template.
class CNewerForm {
public:
  explicit CNewerForm(const CMessage& message) : m_message(message) {}

  // Picks the reader by the first character. A ',' or ')' yields an empty text and stays unread,
  // since it belongs to the enclosing call or quoted text; callers must step over it themselves.
  std::string Element(Iterator& pos, const Iterator& end)
  {
    if (pos == end) return "";
    if (DepthReached(m_nDepth, kMaxRenderDepth)) {
      if (!m_bTooDeep) ErrorMessage(nullptr, FormatMsg("Fehler: Zu tief verschachtelte Renderregel!"));
      m_bTooDeep = true;
      // Moving to the end stops the loops of all enclosing elements, and the flag keeps the error
      // to one per template.
      pos = end;
      return "";
    }
    ++m_nDepth;
    std::string text;
    if (*pos == '"') {
      text = Quoted(pos, end);
    } else if (*pos == '$') {
      text = Dollar(pos, end);
    } else if (*pos != ',' && *pos != ')') {
      text = Literal(pos, end);
    }
    // Only nesting counts: elements that follow one another leave the depth as it was.
    --m_nDepth;
    return text;
  }

private:
  std::string Quoted(Iterator& pos, const Iterator& end)
  {
    ++pos;
    // An empty text "" has to be caught here, because Element would take the second quote as the
    // opening of another quoted text.
    if (pos != end && *pos == '"') {
      ++pos;
      return "";
    }
    std::string text;
    while (pos != end) {
      // Element leaves these two characters unread, so without this step the loop would stand
      // still on them. In "a, b" the literal stops after a, the comma is added here, and the next
      // literal brings the blank and the b.
      if (*pos == ',' || *pos == ')') text += *pos++;
      text += Element(pos, end);
      if (pos == end) break;
      if (*pos == '"') {
        ++pos;
        break;
      }
    }
    return text;
  }

  static std::string Literal(Iterator& pos, const Iterator& end)
  {
    // Blanks and '.' do not end a literal, so they become part of it.
    const Iterator begin = pos;
    while (pos != end && *pos != '"' && *pos != '$' && *pos != ')' && *pos != ',') ++pos;
    return std::string(begin, pos);
  }

  // Reads one of three forms: ${name} gives the plain value, $name( starts a call, and a bare
  // $name goes through Reference. With the integers 3 and -4 stored under region and region:1,
  // ${region} gives "3" while $region gives "REGION[3,-4,0]".
  std::string Dollar(Iterator& pos, const Iterator& end)
  {
    ++pos;
    const bool braced = pos != end && *pos == '{';
    if (braced) ++pos;
    const Iterator begin = pos;
    while (pos != end && IsNameChar(*pos)) ++pos;
    const std::string name(begin, pos);
    if (braced && pos != end && *pos == '}') {
      ++pos;
      return TextOf(m_message.GetValue(name, CValue()));
    }
    if (pos != end && *pos == '(') return Call(name, pos, end);
    return Reference(name);
  }

  // A value by name; an integer triple becomes the object path of its region.
  std::string Reference(const std::string& name) const
  {
    const CValue value = m_message.GetValue(name, CValue());
    const CValue second = m_message.GetValue(name + ":1", CValue());
    // The second integer under ":1" is what marks coordinates; a lone integer is shown as a
    // number. A missing ":2" counts as plane 0. The result has the shape that IsRegionPath
    // demands.
    if (IsInt(value) && IsInt(second)) {
      return "REGION[" + ToString(IntOf(value)) + "," + ToString(IntOf(second)) + "," +
             ToString(IntOf(m_message.GetValue(name + ":2", CValue()))) + "]";
    }
    return TextOf(value);
  }

  // One argument: elements joined by '.'.
  std::string Argument(Iterator& pos, const Iterator& end)
  {
    // The caller must stand on that character, never at the end: Dollar checks for the '(' and
    // Call for the ','.
    ++pos;  // the '(' or ','
    SkipBlanks(pos, end);
    std::string text = Element(pos, end);
    for (;;) {
      SkipBlanks(pos, end);
      // A '.' joins only after a quoted text, a value or a call, as a literal swallows it. With x
      // holding b, the argument "a" . $x gives ab.
      if (pos == end || *pos != '.') return text;
      ++pos;
      SkipBlanks(pos, end);
      text += Element(pos, end);
    }
  }

  std::string Call(const std::string& name, Iterator& pos, const Iterator& end)
  {
    const std::string function = "EMR_" + name;
    std::vector<CValue> arguments;
    for (;;) {
      // Runs at least once, so a call with empty brackets passes one empty argument.
      arguments.emplace_back(Argument(pos, end));
      if (pos != end && *pos == ',') continue;
      // A template that ends before the ')' is accepted without an error, which also covers the
      // jump to the end at the depth limit. Any other character is reported and left unread, and
      // the function is still called with the arguments read so far.
      if (pos != end && *pos == ')') {
        ++pos;
      } else if (pos != end) {
        ErrorMessage(nullptr,
                     FormatMsg("Fehler: Fehlende Klammer fuer Funktion '%s' in Renderregel!", function.c_str()));
      }
      break;
    }
    // The third argument may be left out in a template; the function then gets an empty one.
    if (name == "if" && arguments.size() == 2) arguments.emplace_back("");
    // A region path is evaluated by its renderer: any other text is shown as it stands.
    if (name == "region" && arguments.size() == 1 && !IsRegionPath(arguments[0].m_sValue)) return arguments[0].m_sValue;
    // Every other argument is report text, which no renderer may run.
    if (name != "region" || arguments.size() != 1)
      for (CValue& argument : arguments) argument.MarkData();
    CValue result;
    if (!DoUserFunction(function, arguments, &result)) {
      ErrorMessage(nullptr, FormatMsg("Fehler: Benoetigte Render-Funktion '%s' nicht gefunden!", function.c_str()));
      // The failed call stays visible in the text, as "$name()", and rendering goes on behind it.
      return "$" + name + "()";
    }
    return TextOf(result);
  }

  const CMessage& m_message;
  int m_nDepth = 0;
  bool m_bTooDeep = false;
};

// The older form's placeholders, over the message and its report.
class COlderForm {
public:
  COlderForm(const CMessage& message, CReport* report) : m_message(message), m_report(report) {}

  // Splits a function at its last blank: "$travel mode" becomes the function "$travel" with the
  // argument "mode". Text without a leading '$' names a value.
  std::string Placeholder(const std::string& text) const
  {
    if (!text.empty() && text[0] == '$') {
      const std::size_t blank = text.rfind(' ');
      return blank == std::string::npos ? Function(text, text) : Function(text.substr(0, blank), text.substr(blank + 1));
    }
    return Named(text);
  }

private:
  CValue Value(const std::string& name) const { return m_message.GetValue(name, CValue()); }

  std::string Function(const std::string& name, const std::string& argument) const
  {
    // The argument is the name of a message value, not the value itself. For an unknown function
    // that name is what gets shown.
    const CValue v = Value(argument);
    if (IsEqual(name, "$travel")) return IntOf(v) == 1 ? "reitet" : IntOf(v) == 2 ? "wandert" : "reist";
    if (IsEqual(name, "$travelthru")) return TextOf(v).empty() ? "" : " Dabei wurde " + TextOf(v) + " durchquert.";
    if (IsEqual(name, "$of")) {
      const int type = IntOf(Value("type"));
      const bool silver = type == 2097 || type == 771334452;
      // Mentions the value only where it differs from the amount: with amount 5 and a value of 8
      // the text is "von 8 ", with 8 and 8 it is empty. The two types above add "Silber" in either
      // case.
      const std::string of = IntOf(v) == IntOf(Value("amount")) ? "" : "von " + NumberText(v) + " ";
      return silver ? of + "Silber" : of;
    }
    if (IsEqual(name, "$earn")) {
      static const char* const kEarn[] = {"Arbeit", "Unterhaltung", "Steuereinteiben", "Handeln", "Handelssteuern"};
      const int mode = IntOf(v);
      // The range check guards the table access. The literal is split because the f after \xe4
      // would otherwise be read as a further hex digit.
      return mode >= 0 && mode <= 4 ? kEarn[mode] : "dunklen Gesch\xe4""ften";
    }
    return argument;
  }

  std::string Named(const std::string& name) const
  {
    const CValue v = Value(name);
    const int number = IntOf(v);
    if (!m_report) return NumberText(v);
    if (IsEqual(name, "unit") || IsEqual(name, "target")) {
      // Each kind of number is written in its own base of the report: units in m_nEBase, factions
      // in m_nPBase, buildings and ships in m_nBBase.
      const std::string id = itoan(number, m_report->m_nEBase);
      const CEinheit* unit = m_report->SearchUnit(number, false);
      return unit ? unit->m_sName + " (" + id + ")" : "Unbekannte Einheit (" + id + ")";
    }
    if (IsEqual(name, "from") || IsEqual(name, "to")) {
      const std::string faction = m_report->Parteiname(number);
      // The first character of the faction name is dropped; the test for empty is needed because
      // substr(1) throws on an empty string.
      return (faction.empty() ? faction : faction.substr(1)) + " (" + itoan(number, m_report->m_nPBase) + ")";
    }
    if (IsEqual(name, "building")) return Numbered(m_report->m_coBauwerke, number);
    if (IsEqual(name, "ship")) return Numbered(m_report->m_coSchiffe, number);
    if (IsEqual(name, "region") || IsEqual(name, "start") || IsEqual(name, "end")) {
      int x, y, z;
      m_message.GetCoords(name, x, y, z);
      // Looks in the report's map, then in the region database, and ends at the map's unknown
      // region. The coordinates shown are therefore the message's, not those of the region found.
      const CRegion* region = m_report->m_poKarte->GetFromECords(x, y, z, true);
      return RegionText(region ? region->m_sName : "", x, y, z);
    }
    return NumberText(v);
  }

  // Unlike TextOf, a missing value reads "0" here.
  static std::string NumberText(const CValue& v) { return v.m_enType == VT_NON ? "0" : TextOf(v); }

  template <class Index>
  std::string Numbered(const Index& index, int number) const
  {
    const auto found = index.find(number);
    if (found == index.end()) return "unbekannt";
    return found->second->m_sName + " (" + itoan(number, m_report->m_nBBase) + ")";
  }

  const CMessage& m_message;
  CReport* m_report;
};

}  // namespace

std::string CMessage::Eressea1_Render() const
{
  const std::string rendered = TextOf(GetValue("rendered", CValue()));
  const std::string* pattern = TemplateOf(m_poReport, IntOf(GetValue("type", CValue())));
  if (!pattern) return rendered.empty() ? kNoText : rendered;
  const COlderForm form(*this, m_poReport);
  std::string text;
  std::size_t read = 0;
  // read marks the place behind the last '}'. For "{unit} ruht" the first pass finds open 0 and
  // close 5, fills in the unit and sets read to 6; the rest, " ruht", is appended after the loop.
  for (std::size_t open = pattern->find('{'); open != std::string::npos; open = pattern->find('{', read)) {
    text += pattern->substr(read, open - read);
    const std::size_t close = pattern->find('}', open + 1);
    if (close == std::string::npos) {
      ErrorMessage(nullptr, FormatMsg("Fehler: Syntaktischer Fehler in Message-Typ: %s", pattern->c_str()));
      // Without a closing brace, the text built so far is returned and the remainder of the
      // template is dropped.
      return text;
    }
    text += form.Placeholder(pattern->substr(open + 1, close - open - 1));
    read = close + 1;
  }
  return text + pattern->substr(read);
}

std::string CMessage::Render() const
{
  const std::string rendered = TextOf(GetValue("rendered", CValue()));
  // A text in the message wins over the templates unless m_bForceRender is set; with it, that text
  // remains the fallback for a type without a template.
  if (!m_bForceRender && !rendered.empty()) return rendered;
  const int type = IntOf(GetValue("type", CValue()));
  // The markers carry no text of the server: a report without newer-form
  // types holds theirs in the older form.
  const bool marker = type == kBattleMarker || type == kRegionMarker;
  const int form = FormOf(m_poReport);
  if (form == 1 || (form != 2 && marker)) return Eressea1_Render();
  // Without message types the message's own text is all there is, and it may be empty.
  if (form != 2) return rendered;
  const std::string* text = TemplateOf(m_poReport, type);
  if (!text) return rendered.empty() ? kNoText : rendered;
  Iterator pos = text->begin();
  // Reads a single element: a template that opens with a quote ends at the matching one, and
  // whatever follows is not rendered.
  return E2R_Parse(pos, text->end());
}

std::string CMessage::E2R_Parse(std::string::const_iterator& pos, const std::string::const_iterator& end) const
{
  // The reading state is new for each call, so the depth starts at 0 and the depth error can be
  // reported again.
  CNewerForm form(*this);
  return form.Element(pos, end);
}
