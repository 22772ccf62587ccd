/*
 * Each setter changes one component of a corner offset and writes the other back as read, so the
 * four edges move independently.
 */
#include "framework/UIRectExtensions.h"

namespace zentik::framework {

void UIRectExtensions::SetLeft(engine::RectTransform& rect, float left) {
    rect.SetOffsetMin({left, rect.offsetMin().y});
}

// offsetMax grows outwards, hence the minus here and in SetTop: SetRight with 10 stores x -10.
void UIRectExtensions::SetRight(engine::RectTransform& rect, float right) {
    rect.SetOffsetMax({-right, rect.offsetMax().y});
}

void UIRectExtensions::SetTop(engine::RectTransform& rect, float top) {
    rect.SetOffsetMax({rect.offsetMax().x, -top});
}

void UIRectExtensions::SetBottom(engine::RectTransform& rect, float bottom) {
    rect.SetOffsetMin({rect.offsetMin().x, bottom});
}

}  // namespace zentik::framework
