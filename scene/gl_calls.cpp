// GlCalls over the system's OpenGL: its calls reach the context as they are made, with
// nothing to finish at the end.
#include "scene/gl_calls.h"

namespace vestrimo::detail {

GlCalls::GlCalls() = default;
GlCalls::~GlCalls() = default;

}  // namespace vestrimo::detail
