/*
 * Keeps one borrowed pointer to the layout in use, null until set; the caller keeps the layout
 * alive.
 */
#include "tools/quendril-ini/settings/keyboardLayout.h"

namespace ini
{

namespace
{

const KeyboardLayout* layoutInUse = nullptr;

} // namespace

const KeyboardLayout* keyboardLayoutInUse()
{
    return layoutInUse;
}

void useKeyboardLayout(const KeyboardLayout* layout)
{
    layoutInUse = layout;
}

} // namespace ini
