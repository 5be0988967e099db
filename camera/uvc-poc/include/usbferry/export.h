#pragma once

// Symbols of the two shared libraries. Everything else stays hidden, on Linux as on Windows, so a
// missing export shows up in the native build too.

#if defined(_WIN32)
#if defined(USBFERRY_BUILDING)
#define USBFERRY_EXPORT __declspec(dllexport)
#else
#define USBFERRY_EXPORT __declspec(dllimport)
#endif
#if defined(USBFERRY_VD_BUILDING)
#define USBFERRY_VD_EXPORT __declspec(dllexport)
#else
#define USBFERRY_VD_EXPORT __declspec(dllimport)
#endif
#else
#define USBFERRY_EXPORT __attribute__((visibility("default")))
#define USBFERRY_VD_EXPORT __attribute__((visibility("default")))
#endif
