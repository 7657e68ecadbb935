/*
 * Compares AppendPrintf with vsnprintf on the same formats, then checks fixed expected texts for
 * line ends inside a %s argument, the length limit and NUL characters. Formatted hands its
 * variable arguments on as a va_list and returns the starting text with the result appended;
 * ByLibrary formats into a local buffer. EXPECT_AS_PRINTF expands its arguments once for each
 * helper, so they must have no side effects.
 */
#include "foundation/PrintfFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

std::string Formatted(std::string text, std::size_t most, const char* format, ...) __attribute__((format(printf, 3, 4)));
std::string Formatted(std::string text, std::size_t most, const char* format, ...)
{
  va_list args;
  va_start(args, format);
  AppendPrintf(text, most, format, args);
  va_end(args);
  return text;
}

std::string ByLibrary(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string ByLibrary(const char* format, ...)
{
  // vsnprintf cuts at 511 characters, so a longer case would compare against a shortened text.
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

// The conversions formatted directly and those left to the C library both
// give what the C library gives.
#define EXPECT_AS_PRINTF(...) EXPECT_EQ(Formatted("", std::string::npos, __VA_ARGS__), ByLibrary(__VA_ARGS__))

TEST(AppendPrintf, FormatsAsTheCLibraryDoes)
{
  // INT_MIN has no positive int counterpart, so negating it to get its digits would overflow.
  for (int n : {0, 7, -7, 42, -12345, INT_MAX, INT_MIN}) {
    EXPECT_AS_PRINTF("%d|%i|%5d|%-5d|%05d|%+d|% d|%+05d|%-+6d|% 4d|%1d", n, n, n, n, n, n, n, n, n, n, n);
  }
  for (long n : {0L, -3L, LONG_MAX, LONG_MIN}) EXPECT_AS_PRINTF("%ld %9ld %-22ld %+ld", n, n, n, n);
  for (long long n : {0LL, 99LL, LLONG_MAX, LLONG_MIN}) EXPECT_AS_PRINTF("(%lld) %6lld %+lld %025lld", n, n, n, n);
  EXPECT_AS_PRINTF("%u %08u %lu %llu %-4u|", UINT_MAX, 5u, ULONG_MAX, ULLONG_MAX, 1u);
  for (const char* s : {"", "abc", "\xD6l:", "Weihrauch und mehr"}) EXPECT_AS_PRINTF("[%s|%10s|%-10s|%3s]", s, s, s, s);
  EXPECT_AS_PRINTF("%c|%3c|%-3c|%c", 'x', 'y', 'z', '\xE4');
  EXPECT_AS_PRINTF("%3d%% %s%%", 50, "voll");
  EXPECT_AS_PRINTF("nur Text, ohne Umwandlung\n");
  // Left to the library, whole: floats, precision, hexadecimal, star width.
  EXPECT_AS_PRINTF("%d Punkte (%.2f%% des Durchschnitts, %+.2f%%)", 12, 101.255, -3.125);
  EXPECT_AS_PRINTF("%s %x %#o %5.2s %*d %hd", "a", 255u, 8u, "abc", 4, 9, static_cast<short>(-2));
}

// Only the format ends lines: a text's line end inside it is shown, its width
// counts the shown text.
TEST(AppendPrintf, ShowsTheLineEndsInsideAText)
{
  EXPECT_EQ(Formatted("", std::string::npos, " ; aus '%s'\n", "ally\nNAECHSTER\r\n.cr"),
            " ; aus 'ally^JNAECHSTER^M^J.cr'\n");
  // The line feed is shown as two characters, making the text four wide, so four blanks fill the
  // width of 8.
  EXPECT_EQ(Formatted("", std::string::npos, "[%-8s]", "a\nb"), "[a^Jb    ]");
  // A line feed that ends the whole result stays a real one, even when it comes from the argument.
  EXPECT_EQ(Formatted("", std::string::npos, "%s", "eine Zeile\n"), "eine Zeile\n");
}

TEST(AppendPrintf, AppendsAndCutsAtTheLimitAndAtANulByte)
{
  EXPECT_EQ(Formatted("vorne ", std::string::npos, "%s-%d", "x", 3), "vorne x-3");
  const std::string big(5000, 'y');
  EXPECT_EQ(Formatted("", 4094, "%s|%d", big.c_str(), 7), std::string(4094, 'y'));
  EXPECT_EQ(Formatted("", std::string::npos, "%s|%d", big.c_str(), 7), big + "|7");
  // The limit counts only what is appended: 4094 of the 4999 padding blanks follow the "a", and
  // the digit is lost.
  EXPECT_EQ(Formatted("a", 4094, "%5000d", 1), "a" + std::string(4094, ' '));
  EXPECT_EQ(Formatted("a", std::string::npos, "b%cc%s", '\0', "d"), "ab");
  // The %.1f sends this format to the library, and the NUL must end the text there too.
  EXPECT_EQ(Formatted("a", std::string::npos, "b%.1fc%c%s", 1.0, '\0', "d"), "ab1.0c");
}

}  // namespace
