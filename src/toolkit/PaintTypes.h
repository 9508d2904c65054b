// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colours and pen modes as the program's pictures use them, without any Qt type, so that
// window-free code (the picture's display list, session files) can hold them.

#include <cstdint>

using TColor = std::uint32_t; // 0x00BBGGRR

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clGray = 0x808080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clMaroon = 0x000080;

enum class TPenStyle { psSolid, psDash, psDot };
enum class TPenMode { pmCopy, pmNotXor };
