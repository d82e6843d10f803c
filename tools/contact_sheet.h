#pragma once
// One picture for review: every frame of every image with its index, transparency shown as
// a grey check, and a mock scene with the hero, the creature and bolts over the vale.
#include <string>

#include "tools/canvas.h"

class CONTACT_SHEET {
public:
    CANVAS compose() const;
    void write(const std::string& path) const;

private:
    // Each lays out one band from the given top and returns the top of the next.
    static int frame_row(CANVAS& sheet, const CANVAS& strip, int frame_width, int top);
    static int singles(CANVAS& sheet, int top);
    static int jump_arc(CANVAS& sheet, int top);
    static int scene(CANVAS& sheet, int top);
    static void number(CANVAS& sheet, int value, int x, int y);
};
