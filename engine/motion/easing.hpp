// Easing curves for tweens, animator blends and anything else that eases a 0..1 progress.
// The curve shapes come from tweeny; this header only names them for code and data files.
#pragma once
#include "engine/registry.hpp"

namespace engine {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The eased progress for t in [0, 1] (t outside is clamped). Every curve gives exactly 0 at
// t = 0 and exactly 1 at t = 1; back and elastic overshoot in between.
float Evaluate(Ease ease, float t);

}  // namespace engine

EM_ENUM_NAMES(engine::Ease,
              {"Linear", engine::Ease::Linear},
              {"InQuad", engine::Ease::InQuad}, {"OutQuad", engine::Ease::OutQuad},
              {"InOutQuad", engine::Ease::InOutQuad},
              {"InCubic", engine::Ease::InCubic}, {"OutCubic", engine::Ease::OutCubic},
              {"InOutCubic", engine::Ease::InOutCubic},
              {"InBack", engine::Ease::InBack}, {"OutBack", engine::Ease::OutBack},
              {"InOutBack", engine::Ease::InOutBack},
              {"InElastic", engine::Ease::InElastic}, {"OutElastic", engine::Ease::OutElastic},
              {"InOutElastic", engine::Ease::InOutElastic},
              {"InBounce", engine::Ease::InBounce}, {"OutBounce", engine::Ease::OutBounce},
              {"InOutBounce", engine::Ease::InOutBounce});
