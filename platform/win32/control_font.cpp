#include "win32/control_font.h"

#include <string>
#include <vector>

namespace platform::win32 {
namespace {

constexpr int kPoints = 9;

HFONT Make(int dpi, const std::wstring& face) {
  return CreateFontW(-MulDiv(kPoints, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                     SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

bool Covers(HDC dc, HFONT font, const std::wstring& sample) {
  const HGDIOBJ old = SelectObject(dc, font);
  std::vector<WORD> glyphs(sample.size());
  const DWORD count = GetGlyphIndicesW(dc, sample.c_str(), static_cast<int>(glyphs.size()),
                                       glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, old);
  if (count == GDI_ERROR) return false;
  for (const WORD glyph : glyphs) {
    if (glyph == 0xFFFF) return false;
  }
  return true;
}

int CALLBACK Collect(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM faces) {
  if (font->lfFaceName[0] != L'@') {  // the vertical-writing twins
    reinterpret_cast<std::vector<std::wstring>*>(faces)->push_back(font->lfFaceName);
  }
  return 1;
}

std::vector<std::wstring> JapaneseFaces(HDC dc) {
  std::vector<std::wstring> faces;
  LOGFONTW wanted{};
  wanted.lfCharSet = SHIFTJIS_CHARSET;
  EnumFontFamiliesExW(dc, &wanted, &Collect, reinterpret_cast<LPARAM>(&faces), 0);
  return faces;
}

// The font mapper's own choice for the Japanese character set comes first; where that face lacks
// some kind of character (a fallback font without Latin letters, say), the first installed
// Japanese face that has them all.
HFONT Choose(HDC dc, int dpi, const std::wstring& sample) {
  HFONT mapped = Make(dpi, L"");
  if (Covers(dc, mapped, sample)) return mapped;
  for (const std::wstring& face : JapaneseFaces(dc)) {
    HFONT candidate = Make(dpi, face);
    if (Covers(dc, candidate, sample)) {
      DeleteObject(mapped);
      return candidate;
    }
    DeleteObject(candidate);
  }
  return mapped;
}

}  // namespace

HFONT ControlFont(int dpi, const wchar_t* sample) {
  HDC screen = GetDC(nullptr);
  HFONT font = Choose(screen, dpi, sample);
  ReleaseDC(nullptr, screen);
  return font;
}

}  // namespace platform::win32
