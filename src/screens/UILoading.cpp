/*
 * Repeats the loading label for as long as the routine runs, one character more every 0.1 s.
 */
#include "screens/UILoading.h"

#include "engine/data/Fields.h"

void UILoading::Reflect(engine::Fields& f) {
    UIBase::Reflect(f);
    f("txtLoading", txtLoading);
}

void UILoading::OnEnter() {
    UIBase::OnEnter();
    StartRoutine(Loading(), "Loading");
}

engine::Routine UILoading::Loading() {
    size_t n = 7;
    while (true) {
        // With 13 characters, n runs from 7 to 13 and 14 starts over. A str shorter than 7 would
        // loop here without ever waiting.
        if (n > str.size()) {
            n = 7;
            continue;
        }
        if (txtLoading) {
            txtLoading->text = str.substr(0, n);
        }
        co_await engine::WaitSeconds{0.1f};
        ++n;
    }
}
