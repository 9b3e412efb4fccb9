/* What a host includes to load the plug-in: the callback it passes, the commands it answers,
 * the image record it answers with, the service requests it sends and the six entry points
 * the module exports. Plain C (C11), usable unchanged from C++. */
#ifndef TESSELATOR_ABI_H
#define TESSELATOR_ABI_H

#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

/* The entry points' calling convention: the standard Windows one on 32-bit Windows. */
#if defined(_WIN32) && !defined(_WIN64)
#define FXH_CALL __stdcall
#else
#define FXH_CALL
#endif

/* The host callback's calling convention: the C one everywhere, since the module calls it
 * through a plain C function pointer. */
#if defined(_WIN32) && !defined(_WIN64)
#define FXH_CALLBACK __cdecl
#else
#define FXH_CALLBACK
#endif

/* Marks the six entry points as exported when the module itself is built; a host that
 * includes this header only declares them. */
#if defined(TESSELATOR_BUILDING_MODULE) && defined(_WIN32)
#define FXH_EXPORT __declspec(dllexport)
#elif defined(TESSELATOR_BUILDING_MODULE)
#define FXH_EXPORT __attribute__((visibility("default")))
#else
#define FXH_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The host's callback crosses as two words, its code then its object; the module calls
 * code(object, command, arg1, arg2) on the host's user-interface thread. The answer is
 * pointer-sized: a TFxhIplBitmap* for commands 1 to 6, a bare bitmap for fxhGetTile, null
 * for none; nothing is read for the other commands. */
typedef intptr_t(FXH_CALLBACK* TFxhCallbackCode)(void* object, int32_t command, int32_t arg1,
                                                 int32_t arg2);

/* Commands of the callback, each sent with the arguments 0, 0 unless it says otherwise. */
enum TFxhCommand {
    fxhClosed = 0,       /* close cookie, 0: the user closed the tool window */
    fxhGetImage = 1,     /* the current image's record, or null */
    fxhGetSource = 2,    /* its source copy: same size and pixel format */
    fxhGetIntensity = 3, /* 8-bit gray intensity image of the image's size */
    fxhGetScratch = 4,   /* 8-bit gray scratch image of the image's size */
    fxhGetMask = 5,      /* 8-bit gray mask of the image's size, or null */
    fxhGetContour = 6,   /* 8-bit gray contour of the image's size, or null */
    fxhGetTile = 7,      /* a bare 8-bit gray bitmap of any size, or null */
    fxhBeginChange = 21, /* before the current image is written */
    fxhUndo = 22,        /* undo the last change */
    fxhEndChange = 25    /* after the write is complete */
};

/* The host's bitmap object and an image-processing-library header: the module works on
 * them, a host written in C only passes them on. */
typedef struct TFxhBitmap TFxhBitmap;
typedef struct TFxhIplImage TFxhIplImage;

/* The image record (TIplBitmap) that the host answers with and the module builds, field for
 * field as it lies in memory: on a 32-bit target ten 32-bit words, 40 bytes. The host owns
 * the records it answers; one image, one record. */
typedef struct TFxhIplBitmap {
    TFxhBitmap* bitmap;        /* the bitmap described */
    TFxhIplImage* header;      /* library header over the bitmap's pixels */
    TFxhIplImage* alphaHeader; /* header over the alpha channel, or null */
    uint8_t* bitsOrigin;       /* lowest address of the pixel buffer (bottom row) */
    uint8_t* bits;             /* the same address */
    uint8_t* alphaBitsOrigin;  /* lowest address of the alpha buffer, or null */
    uint8_t* alphaBits;        /* the same address, or null */
    int32_t rowStride;         /* bytes per row for 24-bit colour and 8-bit gray, else 0 */
    int32_t reserved;          /* the host's; never written or read by the module */
    int32_t iplType;           /* type code 0..8 of the header */
} TFxhIplBitmap;

/* Requests of FXH_Svc; each acts only on a live tool window, every other code does nothing. */
enum TFxhService {
    svcImageChanged = 1, /* parameter: the host's new current TFxhIplBitmap*, or null for none */
    svcHide = 3,         /* parameter ignored */
    svcShow = 4          /* parameter ignored; showing a hidden window sends fxhGetImage */
};

/* The texts of FXH_Identification and FXH_Description are zero-terminated UTF-16 in char16_t
 * units: the type <uchar.h> gives C11 (uint_least16_t, 16 bits wide), built into C++. They are
 * owned by the module and stay unchanged at one address until it is unloaded: read them up to
 * the terminating 0, never free or write them. */

/* "Tesselator v1.0". */
FXH_EXPORT const char16_t* FXH_CALL FXH_Identification(void);
/* The version of this interface: 30. */
FXH_EXPORT int32_t FXH_CALL FXH_PlugInVersion(void);
/* What the plug-in does, in the host's simple HTML (639 characters). */
FXH_EXPORT const char16_t* FXH_CALL FXH_Description(void);
/* Opens the tool window over `hostWindow` (a native window id, or 0) with the host's
 * callback, given as its two words; `closeCookie` comes back as the first argument of
 * fxhClosed. The window asks for fxhGetImage before this returns. Always 1. */
FXH_EXPORT int32_t FXH_CALL FXH_Execute(uintptr_t hostWindow, TFxhCallbackCode callbackCode,
                                        void* callbackObject, int32_t closeCookie);
/* Destroys a live tool window without fxhClosed; call it before unloading the module.
 * Always 0. */
FXH_EXPORT int32_t FXH_CALL FXH_Shutdown(void);
/* A service request (TFxhService) with its parameter. */
FXH_EXPORT void FXH_CALL FXH_Svc(int32_t code, intptr_t parameter);

/* The entry points as a host resolves them by name (dlsym, GetProcAddress, QLibrary). */
typedef const char16_t*(FXH_CALL* FXH_IdentificationProc)(void);
typedef int32_t(FXH_CALL* FXH_PlugInVersionProc)(void);
typedef const char16_t*(FXH_CALL* FXH_DescriptionProc)(void);
typedef int32_t(FXH_CALL* FXH_ExecuteProc)(uintptr_t hostWindow, TFxhCallbackCode callbackCode,
                                           void* callbackObject, int32_t closeCookie);
typedef int32_t(FXH_CALL* FXH_ShutdownProc)(void);
typedef void(FXH_CALL* FXH_SvcProc)(int32_t code, intptr_t parameter);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* TESSELATOR_ABI_H */
