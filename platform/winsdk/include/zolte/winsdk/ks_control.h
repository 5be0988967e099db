#pragma once

// IKsControl with an interface id usable through __uuidof. mingw's ks.h declares the interface (only
// once IUnknown is known) but ties __uuidof to it only in devicetopology.h, an audio header this code
// does not include: a module must include either this header or that one.

#include <unknwn.h>

#include <ks.h>

#ifndef __devicetopology_h__
__CRT_UUID_DECL(IKsControl, 0x28F54685, 0x06FD, 0x11D2, 0xB2, 0x7A, 0x00, 0xA0, 0xC9, 0x22, 0x31, 0x96)
#endif
