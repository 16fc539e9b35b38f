#pragma once

#include "gui/toolkit/ReActionObject.h"

// A toolkit object that holds an image of the platform's classes: a layout shows it as an image
// child, a button shows it as its picture. The derived constructor makes the object.
class ReActionImage : public ReActionObject {
protected:
    ReActionImage() noexcept = default;
};
