#pragma once
// Asserts of the entity world. A failed check is a programmer mistake: debug builds stop with the
// message, release builds log it and the caller turns the call into a no-op.
#include <string>

namespace engine::ecs_detail {

// Debug: prints and aborts. Release: logs an error. Returns false so callers can bail out.
bool CheckFailed(const std::string& message);

}  // namespace engine::ecs_detail

#define ECS_CHECK(condition, message) ((condition) ? true : ::engine::ecs_detail::CheckFailed(message))
