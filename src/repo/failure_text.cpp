#include "repo/failure_text.h"

#include "repo/malformed_response.h"
#include "repo/network_failure.h"

namespace FailureText {

QString whole(const std::exception& error) {
    if (dynamic_cast<const NetworkFailure*>(&error) ||
        dynamic_cast<const MalformedResponse*>(&error) ||
        dynamic_cast<const UnreadableAnswer*>(&error))
        return static_cast<const AppError&>(error).message();
    if (const auto* raised = dynamic_cast<const AppError*>(&error))
        return QStringLiteral("Exception: ") + raised->message();
    return QString::fromUtf8(error.what());
}

}  // namespace FailureText
