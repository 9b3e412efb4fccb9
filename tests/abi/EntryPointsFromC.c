/* A host written in C: includes the plug-in's header alone, loads the built module (its path
 * is the first argument), resolves the six entry points by name and calls those that need no
 * application object: the texts, the version, a start that finds no application, service
 * requests and a shutdown with no window. Prints each failed check; exits 0 when all hold. */
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "plugin/TesselatorAbi.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

/* The record as the header lays it out: seven pointers, then three 32-bit words; on a 32-bit
 * target ten 32-bit words. */
#define POINTER sizeof(void*)
_Static_assert(offsetof(TFxhIplBitmap, bitmap) == 0, "bitmap first");
_Static_assert(offsetof(TFxhIplBitmap, header) == POINTER, "header");
_Static_assert(offsetof(TFxhIplBitmap, alphaHeader) == 2 * POINTER, "alphaHeader");
_Static_assert(offsetof(TFxhIplBitmap, bitsOrigin) == 3 * POINTER, "bitsOrigin");
_Static_assert(offsetof(TFxhIplBitmap, bits) == 4 * POINTER, "bits");
_Static_assert(offsetof(TFxhIplBitmap, alphaBitsOrigin) == 5 * POINTER, "alphaBitsOrigin");
_Static_assert(offsetof(TFxhIplBitmap, alphaBits) == 6 * POINTER, "alphaBits");
_Static_assert(offsetof(TFxhIplBitmap, rowStride) == 7 * POINTER, "rowStride");
_Static_assert(offsetof(TFxhIplBitmap, reserved) == 7 * POINTER + 4, "reserved");
_Static_assert(offsetof(TFxhIplBitmap, iplType) == 7 * POINTER + 8, "iplType");
_Static_assert(POINTER != 4 || sizeof(TFxhIplBitmap) == 40, "ten 32-bit words on 32 bits");
/* Resolved addresses are copied into the typed pointers below. */
_Static_assert(sizeof(FXH_SvcProc) == POINTER, "entry points are pointer-sized");

struct Entries {
    FXH_IdentificationProc identification;
    FXH_PlugInVersionProc version;
    FXH_DescriptionProc description;
    FXH_ExecuteProc execute;
    FXH_ShutdownProc shutdown;
    FXH_SvcProc svc;
};

static int failures = 0;

static void Expect(int holds, const char* what) {
    if (holds) return;
    fprintf(stderr, "FAILED: %s\n", what);
    ++failures;
}

static void* Load(const char* path) {
#ifdef _WIN32
    return (void*)LoadLibraryA(path);
#else
    return dlopen(path, RTLD_NOW | RTLD_LOCAL);
#endif
}

static void* Resolve(void* module, const char* name) {
#ifdef _WIN32
    FARPROC address = GetProcAddress((HMODULE)module, name);
    void* object;
    memcpy(&object, &address, sizeof object);
    return object;
#else
    return dlsym(module, name);
#endif
}

/* Every entry point by its exported name; false when one is missing. ISO C converts no object
 * pointer to a function pointer, so the address is copied into the typed pointer. */
static int ResolveAll(void* module, struct Entries* entries) {
    const struct {
        const char* name;
        void* slot;
    } table[] = {
        {"FXH_Identification", &entries->identification},
        {"FXH_PlugInVersion", &entries->version},
        {"FXH_Description", &entries->description},
        {"FXH_Execute", &entries->execute},
        {"FXH_Shutdown", &entries->shutdown},
        {"FXH_Svc", &entries->svc},
    };
    int all = 1;
    for (size_t i = 0; i < sizeof table / sizeof table[0]; ++i) {
        void* address = Resolve(module, table[i].name);
        Expect(address != NULL, table[i].name);
        all = all && address != NULL;
        memcpy(table[i].slot, &address, POINTER);
    }
    return all;
}

/* Units before the terminating 0, at most `limit`. */
static size_t Length(const char16_t* text, size_t limit) {
    size_t length = 0;
    while (length < limit && text[length] != 0) ++length;
    return length;
}

static int StartsWith(const char16_t* text, const char16_t* prefix) {
    const size_t length = Length(prefix, SIZE_MAX);
    return text != NULL && Length(text, length) == length &&
           memcmp(text, prefix, length * sizeof(char16_t)) == 0;
}

static int SameText(const char16_t* text, const char16_t* expected) {
    return StartsWith(text, expected) && text[Length(expected, SIZE_MAX)] == 0;
}

/* The host's callback; the module must send nothing without a window. */
static int commandsSent = 0;

static intptr_t FXH_CALLBACK Answer(void* object, int32_t command, int32_t arg1, int32_t arg2) {
    (void)object, (void)command, (void)arg1, (void)arg2;
    ++commandsSent;
    return 0;
}

static void CallEntryPoints(const struct Entries* fxh) {
    static const char16_t kIdentification[] = u"Tesselator v1.0";
    static const char16_t kDescriptionStart[] = u"<b>Tesselator</b> is plugin that performs";
    const size_t kDescriptionLength = 639;

    const char16_t* identification = fxh->identification();
    Expect(SameText(identification, kIdentification), "FXH_Identification gives its text");
    Expect(fxh->version() == 30, "FXH_PlugInVersion gives 30");
    const char16_t* description = fxh->description();
    Expect(StartsWith(description, kDescriptionStart) &&
               Length(description, kDescriptionLength + 1) == kDescriptionLength,
           "FXH_Description gives its 639 units");
    Expect(fxh->identification() == identification && SameText(identification, kIdentification),
           "the identification keeps its address and text after the description is read");

    /* Without an application object the module opens no window and asks nothing. */
    static int host;
    Expect(fxh->execute(0, &Answer, &host, 7) == 1, "FXH_Execute gives 1");
    fxh->svc(svcShow, 0);
    fxh->svc(svcHide, 0);
    fxh->svc(svcImageChanged, 0);
    fxh->svc(2, 0);
    Expect(fxh->shutdown() == 0, "FXH_Shutdown with no window gives 0");
    Expect(fxh->shutdown() == 0, "a second FXH_Shutdown gives 0");
    Expect(commandsSent == 0, "no host command without a window");
    Expect(fxh->version() == 30, "FXH_PlugInVersion still gives 30 after FXH_Shutdown");
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s MODULE\n", argv[0]);
        return 2;
    }
    void* module = Load(argv[1]);
    if (module == NULL) {
        fprintf(stderr, "FAILED: cannot load %s\n", argv[1]);
        return 1;
    }
    /* The module stays loaded until the process ends: unloading it would unload the Qt
     * libraries it brings along as well, whose own clean-up the sanitizer build's leak check
     * reports. Unloading the module itself is the module tests' part. */
    struct Entries entries;
    if (ResolveAll(module, &entries)) CallEntryPoints(&entries);
    return failures == 0 ? 0 : 1;
}
