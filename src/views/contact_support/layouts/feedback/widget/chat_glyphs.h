#pragma once

// Glyphs of the Material Icons font used by the support chat.
namespace ChatGlyph {
inline constexpr char16_t search = 0xe8b6;
inline constexpr char16_t close = 0xe5cd;
inline constexpr char16_t addComment = 0xe266;
inline constexpr char16_t attachFile = 0xe226;
inline constexpr char16_t send = 0xe163;
inline constexpr char16_t file = 0xe24d;  // insert_drive_file
inline constexpr char16_t brokenImage = 0xe3ad;
inline constexpr char16_t chat = 0xe0b7;
}  // namespace ChatGlyph
