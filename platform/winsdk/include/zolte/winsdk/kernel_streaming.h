#pragma once

// Kernel-streaming declarations in the order mingw's headers need them (ksmedia.h before strmif.h
// redefines types), plus an interface id for IKsControl usable through __uuidof: mingw ties __uuidof to
// it only in devicetopology.h, an audio header this code does not include, so a module includes either
// this header or that one. Include this instead of ks.h, ksmedia.h or ksproxy.h.

// clang-format off
#include <unknwn.h>
#include <strmif.h>
#include <ks.h>
#include <ksmedia.h>
#include <ksproxy.h>
// clang-format on

#ifndef __devicetopology_h__
__CRT_UUID_DECL(IKsControl, 0x28F54685, 0x06FD, 0x11D2, 0xB2, 0x7A, 0x00, 0xA0, 0xC9, 0x22, 0x31, 0x96)
#endif
