#include "platform/session_epoch.h"

namespace {
quint64 g_session = 0;  // main thread only
}

namespace SessionEpoch {

quint64 current() {
    return g_session;
}

void advance() {
    ++g_session;
}

}  // namespace SessionEpoch
