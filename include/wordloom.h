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
