/*
 * Caps Qt's process-wide thread pool.
 */
#include "ImageThreads.h"

#include <QThreadPool>

namespace kestrova::platform {

void CapImageThreads() {
    QThreadPool* pool = QThreadPool::globalInstance();
    // Other tasks queued on this pool also run one at a time.
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(1000);
}

}  // namespace kestrova::platform
