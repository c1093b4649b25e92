#pragma once

#include <string>
#include <string_view>

namespace merrowin {

inline constexpr std::string_view kEmptyPathsMessage = "目标文件和源文件不能为空，请重试";
inline constexpr std::string_view kCompletionMessage = "转换完毕，欢迎使用";

// The failure message as the error box shows it: a full stop is added when the last
// character sorts after "." (letters, digits, "?", any non-ASCII character).
std::string FailureDisplayText(std::string_view message);

}  // namespace merrowin
