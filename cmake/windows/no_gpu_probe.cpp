// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Qt's Windows platform asks Direct3D 9 for the graphics adapter as it makes
// the first top-level window, to move OpenGL windows off a screen that an AMD
// and an Intel adapter side by side would crash them on. The kit's Qt draws
// without OpenGL, so the answer changes nothing; but asking loads the
// display driver's Direct3D part first, and under Wine starts a software
// OpenGL: a tenth of a second and 85 MB before the first window shows. The
// program's own Direct3DCreate9, linked in place of d3d9.dll's, answers that
// there is no Direct3D 9, as on a machine without it, and d3d9.dll is no
// longer loaded at all.
#include <windows.h>

struct IDirect3D9;

extern "C" IDirect3D9 *WINAPI Direct3DCreate9(UINT)
{
    return nullptr;
}
