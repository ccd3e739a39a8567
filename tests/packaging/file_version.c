/* Prints the version resource of a file, one "key value" line each:
 * FILEVERSION and PRODUCTVERSION (the fixed numbers, a.b.c.d) and the
 * FileVersion, ProductVersion and ProductName strings of its first language.
 * usage: file_version.exe FILE; exit code 1 when the file has none. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

static void PrintString(const void* block, const wchar_t* language, const wchar_t* key) {
    wchar_t path[128];
    wchar_t* value = NULL;
    UINT length = 0;
    swprintf(path, 128, L"\\StringFileInfo\\%ls\\%ls", language, key);
    if (VerQueryValueW(block, path, (void**)&value, &length) && length > 0) {
        printf("%ls %ls\n", key, value);
    }
}

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        return 2;
    }
    const DWORD size = GetFileVersionInfoSizeW(argv[1], NULL);
    void* block = size == 0 ? NULL : malloc(size);
    if (block == NULL || !GetFileVersionInfoW(argv[1], 0, size, block)) {
        fprintf(stderr, "no version resource\n");
        return 1;
    }
    VS_FIXEDFILEINFO* fixed = NULL;
    UINT length = 0;
    if (VerQueryValueW(block, L"\\", (void**)&fixed, &length)) {
        printf("FILEVERSION %u.%u.%u.%u\n", HIWORD(fixed->dwFileVersionMS),
               LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
               LOWORD(fixed->dwFileVersionLS));
        printf("PRODUCTVERSION %u.%u.%u.%u\n", HIWORD(fixed->dwProductVersionMS),
               LOWORD(fixed->dwProductVersionMS), HIWORD(fixed->dwProductVersionLS),
               LOWORD(fixed->dwProductVersionLS));
    }
    struct {
        WORD language;
        WORD codePage;
    }* translations = NULL;
    if (VerQueryValueW(block, L"\\VarFileInfo\\Translation", (void**)&translations, &length) &&
        length >= sizeof *translations) {
        wchar_t language[16];
        swprintf(language, 16, L"%04x%04x", translations->language, translations->codePage);
        PrintString(block, language, L"FileVersion");
        PrintString(block, language, L"ProductVersion");
        PrintString(block, language, L"ProductName");
    }
    free(block);
    return 0;
}
