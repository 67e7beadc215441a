#pragma once
// A level content file that cannot be used; the message names the file, the line and the field.
#include "platform/content/content_error.h"

namespace game {

class LevelContentError : public engine::ContentError {
public:
    using engine::ContentError::ContentError;
};

}  // namespace game
