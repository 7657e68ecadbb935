#include "foundation/CharacterMapper.h"

#include "foundation/ByteScan.h"
#include "foundation/CodePages.h"
#include "foundation/Message.h"
#include "foundation/RegExp.h"
#include "foundation/Utility.h"

namespace {

// The name of the internal text: ISO-8859-1, but 0xA4 is the euro sign.
constexpr const char* kInternal = "iso-8859-1";
constexpr unsigned char kInternalEuro = 0xA4;
constexpr std::uint16_t kEuro = 0x20AC;

bool IsUtf8(const char* name) { return IsEqual(name, "utf-8") || IsEqual(name, "utf8"); }

// The byte of the page for the code point; where two bytes share one, the
// higher byte wins; '?' where the page has none.
std::uint16_t TargetByte(const CodePage& page, std::uint16_t code)
{
  for (int b = 255; b >= 1; --b) {
    if (page.m_anCodes[b] == code) return static_cast<std::uint16_t>(b);
  }
  return page.m_anCodes[0] == code ? 0 : '?';
}

// Most lines are plain ASCII: they are left alone without a copy.
std::size_t FirstHighByte(const std::string& text)
{
  return static_cast<std::size_t>(FindHighByte(text.data(), text.data() + text.size()) - text.data());
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The internal byte for one sequence of the given length.
char InternalByte(std::uint32_t code, int length)
{
  if (length == 2 && code >= 0x80 && code <= 0xFF) return static_cast<char>(code);
  if (length == 3 && code == kEuro) return static_cast<char>(kInternalEuro);
  return '?';
}

// The code point of a sequence that is none.
constexpr std::uint32_t kBroken = 0xFFFFFFFF;

// Reads the sequence that starts at pos (a byte above 127) and moves pos
// behind it: its code point, kBroken when it is broken. Only continuation
// bytes are taken after the lead, so a broken sequence never swallows the
// text that follows, nor reads past its end.
std::uint32_t ReadSequence(const std::string& text, std::size_t& pos, int& length)
{
  const unsigned char lead = static_cast<unsigned char>(text[pos++]);
  length = lead >= 0xC0 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF7 ? 4 : 1;
  if (length == 1) return kBroken;
  std::uint32_t code = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if (pos >= text.size() || !IsContinuation(static_cast<unsigned char>(text[pos]))) return kBroken;
    code = code << 6 | (static_cast<unsigned char>(text[pos++]) & 0x3F);
  }
  return code;
}

// The internal byte of the sequence at pos, which it moves behind it.
char DecodeSequence(const std::string& text, std::size_t& pos)
{
  int length = 0;
  const std::uint32_t code = ReadSequence(text, pos, length);
  return code == kBroken ? '?' : InternalByte(code, length);
}

// The length of the well-formed sequence at pos (lead byte above 127), 0 when
// it is none: no overlong form, no surrogate, nothing above U+10FFFF.
std::size_t WellFormedLength(const std::string& text, std::size_t pos)
{
  const unsigned char lead = static_cast<unsigned char>(text[pos]);
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  }
  if (length == 0 || pos + length > text.size()) return 0;
  const unsigned char second = static_cast<unsigned char>(text[pos + 1]);
  if (second < low || second > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!IsContinuation(static_cast<unsigned char>(text[pos + i]))) return 0;
  }
  return length;
}

void ReportUnknown(const char* name)
{
  ErrorMessage(nullptr, FormatMsg("Fehler: Keine Zeichenkonvertierung fuer '%s' bekannt.", name));
}

}  // namespace

std::string& iso885915ToUtf8(std::string& text)
{
  std::size_t pos = FirstHighByte(text);
  if (pos == text.size()) return text;
  std::string out;
  out.reserve(text.size() + 5);
  out.append(text, 0, pos);
  for (; pos < text.size(); ++pos) {
    const unsigned char c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c == kInternalEuro) {
      out += "\xE2\x82\xAC";
    } else {
      out += static_cast<char>(0xC0 + (c >> 6));
      out += static_cast<char>(0x80 + (c & 0x3F));
    }
  }
  text = std::move(out);
  return text;
}

std::string& Utf8toIso885915(std::string& text, bool& lost)
{
  // A sequence never decodes to more bytes than it has, so the text is
  // rewritten in place behind the reading position.
  std::size_t pos = FirstHighByte(text);
  std::size_t out = pos;
  while (pos < text.size()) {
    char c = text[pos];
    if (static_cast<unsigned char>(c) < 0x80) {
      ++pos;
    } else {
      c = DecodeSequence(text, pos);
      if (c == '?') lost = true;
    }
    text[out++] = c;
  }
  text.resize(out);
  return text;
}

std::string& Utf8toIso885915(std::string& text)
{
  bool lost = false;
  return Utf8toIso885915(text, lost);
}

std::vector<std::size_t> Utf8Offsets(const std::string& text)
{
  std::vector<std::size_t> offsets;
  offsets.reserve(text.size() + 1);
  for (std::size_t pos = 0; pos < text.size();) {
    offsets.push_back(pos);
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
    } else {
      DecodeSequence(text, pos);
    }
  }
  offsets.push_back(text.size());
  return offsets;
}

std::string iso2utf8(const std::string& text, bool convert)
{
  std::string copy(text);
  return convert ? iso885915ToUtf8(copy) : copy;
}

bool IsUtf8Text(const std::string& text)
{
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* high = FindHighByte(begin, end);
  if (high == end) return false;
  while (high != end) {
    const std::size_t length = WellFormedLength(text, static_cast<std::size_t>(high - begin));
    if (length == 0) return false;
    high = FindHighByte(high + length, end);
  }
  return true;
}

const CodePage* FindCodePage(const char* name)
{
  for (const CodePage* page = CodePageArray; page->m_pcPattern; ++page) {
    if (CRegExp::Match(name, std::string("^(?i)") + page->m_pcPattern + "$")) return page;
  }
  return nullptr;
}

CharacterMapper::CharacterMapper(const char* from, const char* to) { Init(from, to); }

void CharacterMapper::Init(const char* from, const char* to)
{
  m_bActive = m_bUTF8ToLatin = m_bLatinToUTF8 = false;
  m_pnByteMap.reset();
  m_poTarget = nullptr;
  if (IsUtf8(from) && IsEqual(to, kInternal)) {
    m_bActive = m_bUTF8ToLatin = true;
    return;
  }
  if (IsEqual(from, kInternal) && IsUtf8(to)) {
    m_bActive = m_bLatinToUTF8 = true;
    return;
  }
  if (IsEqual(from, to)) return;
  const CodePage* source = FindCodePage(from);
  if (!source) return ReportUnknown(from);
  const CodePage* target = FindCodePage(to);
  if (!target) return ReportUnknown(to);
  // Output converts from the internal text, whose euro the target may hold.
  const bool bInternalSource = IsEqual(from, kInternal);
  m_pnByteMap = std::make_unique<std::uint16_t[]>(256);
  for (int b = 0; b < 256; ++b) {
    const std::uint16_t code = bInternalSource && b == kInternalEuro ? kEuro : source->m_anCodes[b];
    m_pnByteMap[b] = TargetByte(*target, code);
  }
  if (bInternalSource) m_poTarget = target;
  m_bActive = true;
}

std::string CharacterMapper::Map(const std::string& text) const
{
  std::string copy(text);
  if (m_bUTF8ToLatin) return Utf8toIso885915(copy);
  if (m_bLatinToUTF8) return iso885915ToUtf8(copy);
  if (m_bActive) {
    for (char& c : copy) c = static_cast<char>(m_pnByteMap[static_cast<unsigned char>(c)] & 0xFF);
  }
  return copy;
}

void CharacterMapper::AppendMapped(std::string& out, char c) const
{
  if (m_bLatinToUTF8) {
    std::string one(1, c);
    out += iso885915ToUtf8(one);
  } else {
    out += static_cast<char>(m_pnByteMap[static_cast<unsigned char>(c)] & 0xFF);
  }
}

std::string CharacterMapper::MapOriginal(const std::string& text, const std::string& original) const
{
  if (!m_bLatinToUTF8 && !m_poTarget) return Map(text);
  std::string out;
  out.reserve(original.size());
  std::size_t pos = 0;
  for (const char c : text) {
    // Not the text's original after all: the text as it is.
    if (pos >= original.size()) return Map(text);
    const std::size_t start = pos;
    int length = 1;
    std::uint32_t code = static_cast<unsigned char>(original[pos]);
    char decoded = original[pos];
    if (code < 0x80) {
      ++pos;
    } else {
      code = ReadSequence(original, pos, length);
      decoded = code == kBroken ? '?' : InternalByte(code, length);
    }
    if (decoded != c) return Map(text);
    const bool lost = c == '?' && length > 1 && WellFormedLength(original, start) == pos - start;
    if (!lost) {
      AppendMapped(out, c);
    } else if (m_bLatinToUTF8) {
      out.append(original, start, pos - start);
    } else {
      out += static_cast<char>(code > 0xFFFF ? '?' : TargetByte(*m_poTarget, static_cast<std::uint16_t>(code)));
    }
  }
  return pos == original.size() ? out : Map(text);
}

bool CharacterMapper::IsSupported(const std::string& name)
{
  return IsUtf8(name.c_str()) || FindCodePage(name.c_str()) != nullptr;
}
