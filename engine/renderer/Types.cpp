#include "engine/renderer/Types.h"

namespace engine {

const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED = {gl::ONE, gl::ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED = {gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ADDITIVE = {gl::SRC_ALPHA, gl::ONE};
const BlendFunc BlendFunc::DISABLE = {gl::ONE, gl::ZERO};

}  // namespace engine
