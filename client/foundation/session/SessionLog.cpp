#include "SessionLog.h"

namespace zefo {

Q_LOGGING_CATEGORY(lcSession, "zefo.session")

} // namespace zefo
