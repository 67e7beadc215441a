#pragma once
// Why a call to the primary ad network failed: a code, a message for status lines and a text form for logs.
#include <string>
#include <utility>

#include "platform/adsdk/name_table.h"

namespace engine {

class AdError {
public:
    enum class Code { Internal, InvalidRequest, Network, NoFill, AlreadyShown, AnotherAdShowing, Destroyed, NotInitialized, FrequencyCapped };

    AdError(Code code, std::string message) : code_(code), message_(std::move(message)) {}

    Code code() const { return code_; }
    const std::string& message() const { return message_; }
    // "NoFill (code 3): No ad to show."
    std::string toString() const;

    static constexpr NameTable<Code, 9> kCodeNames{{{{Code::Internal, "Internal"},
                                                     {Code::InvalidRequest, "InvalidRequest"},
                                                     {Code::Network, "Network"},
                                                     {Code::NoFill, "NoFill"},
                                                     {Code::AlreadyShown, "AlreadyShown"},
                                                     {Code::AnotherAdShowing, "AnotherAdShowing"},
                                                     {Code::Destroyed, "Destroyed"},
                                                     {Code::NotInitialized, "NotInitialized"},
                                                     {Code::FrequencyCapped, "FrequencyCapped"}}}};

private:
    Code code_;
    std::string message_;
};

}  // namespace engine
