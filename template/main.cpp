#include <cstdio>

int main()
{
  std::fputs("\nAufruf: PRAVLIN [Optionen] [CR-Datei1] { [CR-Datei2] {...} } { [> Pravlinndatei] }\n\n", stdout);
  return 0;
}
