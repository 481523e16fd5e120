/*
 * wordloom: text utilities for double-byte (Shift-JIS style) byte strings.
 *
 * Every function works on NUL-terminated byte strings that belong to the
 * caller.  A character is one byte, or a lead byte followed by a second
 * byte.  Two builds of the library exist, the Korean build (libwordloom-ko)
 * and the Japanese build (libwordloom-ja); both export exactly these 33
 * functions under the names and ordinals of wordloom.def.  docs/reference.md
 * tells what each build does differently.
 *
 * Nothing here allocates for the caller or checks buffer sizes.  Functions
 * marked "stateful" keep library-wide state between calls; callers take
 * turns with them.
 */
#ifndef WORDLOOM_H
#define WORDLOOM_H

#if defined(WORDLOOM_STATIC)
#  define WORDLOOM_API
#elif defined(_WIN32) || defined(__OS2__)
#  if defined(WORDLOOM_BUILDING)
#    define WORDLOOM_API __declspec(dllexport)
#  else
#    define WORDLOOM_API __declspec(dllimport)
#  endif
#elif defined(__GNUC__)
#  define WORDLOOM_API __attribute__((visibility("default")))
#else
#  define WORDLOOM_API
#endif

/* Version of this header and of the libraries built with it. */
#define WORDLOOM_VERSION_MAJOR 1
#define WORDLOOM_VERSION_MINOR 0
#define WORDLOOM_VERSION_PATCH 0
#define WORDLOOM_VERSION_STRING "1.0.0"
/* MAJOR * 10000 + MINOR * 100 + PATCH, for #if tests. */
#define WORDLOOM_VERSION_NUMBER \
    (WORDLOOM_VERSION_MAJOR * 10000 + WORDLOOM_VERSION_MINOR * 100 + WORDLOOM_VERSION_PATCH)

/* Build identity: CwExType() and GetExDllVersion() of each build. */
#define WORDLOOM_EXTYPE_KOREAN 3
#define WORDLOOM_EXTYPE_JAPANESE 0
#define WORDLOOM_DLL_VERSION_KOREAN 6
#define WORDLOOM_DLL_VERSION_JAPANESE 3

/* Answers of is_nth_kanji, is_nth_kanji2 and wordcheck: 0 means yes (the
 * byte begins / is the second byte of a double-byte character; the span
 * stands on the boundaries asked for). */
#define WORDLOOM_YES 0
#define WORDLOOM_NO 1

/* Character types answered by kpl_nthctype (8 is never answered). */
#define WORDLOOM_CTYPE_ALNUM 0          /* ASCII letter or digit */
#define WORDLOOM_CTYPE_PUNCT 1          /* single-byte punctuation, 0xA1..0xA5 */
#define WORDLOOM_CTYPE_HALF_KATAKANA 2  /* half-width katakana 0xA6..0xDF */
#define WORDLOOM_CTYPE_KATAKANA 3
#define WORDLOOM_CTYPE_HIRAGANA 4
#define WORDLOOM_CTYPE_KANJI 5
#define WORDLOOM_CTYPE_FULL_ALNUM 6     /* full-width Latin letter or digit */
#define WORDLOOM_CTYPE_DBCS_SYMBOL 7    /* other double-byte symbol */
#define WORDLOOM_CTYPE_OTHER_SINGLE 9   /* control, space, other single byte */
#define WORDLOOM_CTYPE_OTHER_DBCS 10    /* other double-byte code */
#define WORDLOOM_CTYPE_EMPTY 11         /* the string is empty */
/* The number of type codes, 0 to WORDLOOM_CTYPE_COUNT - 1 (8 is never answered). */
#define WORDLOOM_CTYPE_COUNT 12
/* Names of the types, indexed by type:
 * static const char *names[WORDLOOM_CTYPE_COUNT] = WORDLOOM_CTYPE_NAMES; */
#define WORDLOOM_CTYPE_NAMES                                                                       \
    {                                                                                              \
        "ASCII letter or digit", "punctuation", "half-width katakana", "katakana", "hiragana",     \
            "kanji", "full-width letter or digit", "other double-byte symbol", "(unused)",         \
            "other single byte", "other double-byte code", "empty string"                          \
    }

/* gettoken modes. */
#define WORDLOOM_TOKEN_ANY 0       /* any word counts */
#define WORDLOOM_TOKEN_SENTENCE 1  /* only a word of the same sentence counts */

/* Rekkc questions.  A code of 0 or below answers 1 when the phrase occurs
 * and 0 when it does not; a code above 0 answers the other way round.
 * Every code but WORDLOOM_REKKC_FORWARD tests each match with the
 * wordcheck rule given. */
#define WORDLOOM_REKKC_FORWARD 0                    /* from pos + extra - 1, no rule */
#define WORDLOOM_REKKC_FORWARD_ABSENT 1
#define WORDLOOM_REKKC_FORWARD_IN_SENTENCE (-9)
#define WORDLOOM_REKKC_FORWARD_ABSENT_IN_SENTENCE 11
#define WORDLOOM_REKKC_BACKWARD (-1)                /* reversed, ending at pos or before */
#define WORDLOOM_REKKC_BACKWARD_ABSENT 2
#define WORDLOOM_REKKC_BACKWARD_IN_SENTENCE (-10)
#define WORDLOOM_REKKC_BACKWARD_ABSENT_IN_SENTENCE 12
#define WORDLOOM_REKKC_FOUND_ANSWER(code) ((code) <= 0 ? 1 : 0)
#define WORDLOOM_REKKC_NOT_FOUND_ANSWER(code) ((code) <= 0 ? 0 : 1)
#define WORDLOOM_REKKC_FOLD 1  /* fold: full-width capitals to small letters first */

/* wordcheck rules (any other value refuses every span). */
#define WORDLOOM_RULE_NONE 0
#define WORDLOOM_RULE_WHOLE_WORD 1
#define WORDLOOM_RULE_WORD_START 2
#define WORDLOOM_RULE_WORD_END 3
#define WORDLOOM_RULE_WHOLE_WORD_NO_APOSTROPHE 11
#define WORDLOOM_RULE_WORD_END_NO_APOSTROPHE 13
#define WORDLOOM_RULE_WHOLE_WORD_NO_HYPHEN 21
#define WORDLOOM_RULE_WORD_END_NO_HYPHEN 23
#define WORDLOOM_RULE_WHOLE_WORD_NEITHER 31
#define WORDLOOM_RULE_WORD_END_NEITHER 33

/* Output buffer sizes. */
#define WORDLOOM_LANGUAGE_SIZE 7  /* GetLanguage: "Korean" and its NUL */
/* parse_filename, for a specification of n bytes: enough for the directory
 * (a drive's directory text of up to 259 bytes, which the Korean build
 * writes as a zero-filled 255-byte field, or the specification, with two
 * separators) and for the pattern (a piece of the specification, or "*.*"). */
#define WORDLOOM_PARSE_DIRECTORY_SIZE(n) ((n) + 268)
#define WORDLOOM_PARSE_PATTERN_SIZE(n) ((n) + 4)
/* GetFilename, GetDirectory and GetExtension for a path of n bytes: each
 * writes a part of the path and its NUL, never more. */
#define WORDLOOM_FILENAME_SIZE(n) ((n) + 1)
#define WORDLOOM_DIRECTORY_SIZE(n) ((n) + 1)
#define WORDLOOM_EXTENSION_SIZE(n) ((n) + 1)
/* gettoken for a text of n bytes: the word is a piece of the text. */
#define WORDLOOM_TOKEN_SIZE(n) ((n) + 1)

#ifdef __cplusplus
#  define WORDLOOM_NOEXCEPT noexcept
extern "C" {
#else
#  define WORDLOOM_NOEXCEPT
#endif

/* Identity (ordinals 1, 2, 3, 7). */
WORDLOOM_API int CwExType(void) WORDLOOM_NOEXCEPT;
WORDLOOM_API int GetExDllVersion(void) WORDLOOM_NOEXCEPT;
WORDLOOM_API void GetLanguage(char *buffer) WORDLOOM_NOEXCEPT;
WORDLOOM_API char *mbstrconv(char *s) WORDLOOM_NOEXCEPT;

/* Position and character type; 0 means yes for the position tests. */
WORDLOOM_API int is_nth_kanji(int offset, const char *s) WORDLOOM_NOEXCEPT;
WORDLOOM_API int is_nth_kanji2(int offset, const char *s) WORDLOOM_NOEXCEPT;
WORDLOOM_API int kpl_nthctype(int offset, const char *s) WORDLOOM_NOEXCEPT;

/* Case conversion, in place. */
WORDLOOM_API char *mbstrupr(char *s) WORDLOOM_NOEXCEPT;
WORDLOOM_API char *mbstrlwr(char *s) WORDLOOM_NOEXCEPT;

/* Tokenizer (stateful). */
WORDLOOM_API char *mbstrtok(char *s, const char *delimiters) WORDLOOM_NOEXCEPT;

/* Comparison. */
WORDLOOM_API int mbstrcmp(const char *s1, const char *s2) WORDLOOM_NOEXCEPT;
WORDLOOM_API int mbstricmp(const char *s1, const char *s2) WORDLOOM_NOEXCEPT;
WORDLOOM_API int mbstrncmp(const char *s1, const char *s2, unsigned int count) WORDLOOM_NOEXCEPT;
WORDLOOM_API int mbstrnicmp(const char *s1, const char *s2, unsigned int count) WORDLOOM_NOEXCEPT;

/* Search and reversal. */
WORDLOOM_API char *mbstrstr(const char *s, const char *pattern) WORDLOOM_NOEXCEPT;
WORDLOOM_API char *mbstrrev(char *s) WORDLOOM_NOEXCEPT;

/* Space removal; out may be in itself or start before it. */
WORDLOOM_API char *mbdelspace1(char *out, const char *in) WORDLOOM_NOEXCEPT;
WORDLOOM_API char *mbdelspace3(char *out, const char *in) WORDLOOM_NOEXCEPT;

/* Words and sentences (strword and gettoken are stateful). */
WORDLOOM_API char *strword(char *s) WORDLOOM_NOEXCEPT;
WORDLOOM_API void gettoken(int n, int mode, int pos, int extra, const char *text,
                           char *out) WORDLOOM_NOEXCEPT;
WORDLOOM_API char *getSF(int mode, const char *s) WORDLOOM_NOEXCEPT;
WORDLOOM_API int Rekkc(int code, int fold, int rule, int pos, int extra, const char *text,
                       const char *phrase) WORDLOOM_NOEXCEPT;
WORDLOOM_API int wordcheck(int rule, const char *s, int pos, int len) WORDLOOM_NOEXCEPT;

/* Two-slot Boyer-Moore search (stateful). */
WORDLOOM_API void bminitialize(const char *pattern) WORDLOOM_NOEXCEPT;
WORDLOOM_API void bminitialize2(const char *pattern) WORDLOOM_NOEXCEPT;
WORDLOOM_API char *bmstrstr(const char *text, const char *pattern) WORDLOOM_NOEXCEPT;
WORDLOOM_API char *bmstrstr2(const char *text, const char *pattern) WORDLOOM_NOEXCEPT;

/* File names. */
WORDLOOM_API int parse_filename(char *dir, char *pattern, char *spec) WORDLOOM_NOEXCEPT;
WORDLOOM_API void GetFilename(const char *path, char *name) WORDLOOM_NOEXCEPT;
WORDLOOM_API void GetDirectory(const char *path, char *dir) WORDLOOM_NOEXCEPT;
WORDLOOM_API void GetExtension(const char *path, char *ext) WORDLOOM_NOEXCEPT;

/* Code conversion to Shift-JIS, in place (pass-through in the Korean build). */
WORDLOOM_API char *euc2sjis(char *s) WORDLOOM_NOEXCEPT;
WORDLOOM_API char *jis2sjis(char *s) WORDLOOM_NOEXCEPT;

#ifdef __cplusplus
}
#endif

#endif /* WORDLOOM_H */
