#pragma once
// Marks what ext_ScreenEffects.so exports: the post-processing item and the
// plug-in entry. The module is built with hidden visibility.

#define SCREENEFFECTS_EXPORT __attribute__((visibility("default")))
