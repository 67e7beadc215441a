#pragma once
// A script some scenes carry that does nothing at any moment of its life; banners are the facade's job.
#include "platform/engine/scene_script.h"

namespace game {

class showBannersonTopRightandBottomRight : public engine::SceneScript {};

}  // namespace game
