#pragma once

#include <string>

#include "engine/data/EnumRange.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// Where text sits inside its rectangle.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

enum class FontStyle { Normal = 0, Bold = 1 };

template <>
struct EnumRange<TextAnchor> {
    static constexpr TextAnchor kFirst = TextAnchor::UpperLeft, kLast = TextAnchor::LowerRight;
};
template <>
struct EnumRange<FontStyle> {
    static constexpr FontStyle kFirst = FontStyle::Normal, kLast = FontStyle::Bold;
};

/// A text label: UTF-8 string, font size in canvas units, colour (with alpha) and alignment.
/// The desktop renderer draws it with the configured font; lines break at '\n' only.
class Text : public Graphic {
  public:
    std::string text;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    FontStyle fontStyle = FontStyle::Normal;
    /// Font file name; empty = the game's default font.
    std::string font;

    Text() : Graphic(GraphicKind::Text) { raycastTarget = false; }
    void Reflect(Fields& f) override;
};

}  // namespace engine
