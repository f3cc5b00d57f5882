// Log: free-text debug lines of three severities, to stderr; never to files.
// Tests install a sink to read the exact lines a rule must write.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace hl {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // Replaces the sink; an empty sink restores stderr. Returns the previous one.
    static Sink SetSink(Sink sink);
    // When false, lines still reach the sink but not stderr (tests keep output quiet).
    static void SetEcho(bool echo);
};

}  // namespace hl
