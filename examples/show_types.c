/*
 * A small client of wordloom: prints the build's identity and the
 * character type of every offset of a Shift-JIS sample string.
 */
#include <stdio.h>
#include <string.h>

#include "wordloom.h"

static const char *const type_names[WORDLOOM_CTYPE_COUNT] = WORDLOOM_CTYPE_NAMES;

int main(void)
{
    /* "Wordloom " then hiragana A, katakana A, kanji NIHON, full-width A. */
    static const char sample[] = "Wordloom \x82\xa0\x83\x41\x93\xfa\x96\x7b\x82\x60!";
    char language[WORDLOOM_LANGUAGE_SIZE] = "";
    int offset;
    int length = (int)strlen(sample);

    GetLanguage(language);
    printf("wordloom %s, %s build: build type %d, version %d, language \"%s\"\n", WORDLOOM_VERSION_STRING,
           CwExType() == WORDLOOM_EXTYPE_KOREAN ? "Korean" : "Japanese", CwExType(), GetExDllVersion(), language);
    printf("offset  byte  start  second  type\n");
    for (offset = 0; offset <= length; ++offset) {
        int type = kpl_nthctype(offset, sample);
        printf("%6d  0x%02X  %5s  %6s  %2d %s\n", offset, (unsigned char)sample[offset],
               is_nth_kanji(offset, sample) == WORDLOOM_YES ? "yes" : "no",
               is_nth_kanji2(offset, sample) == WORDLOOM_YES ? "yes" : "no", type, type_names[type]);
    }
    return 0;
}
