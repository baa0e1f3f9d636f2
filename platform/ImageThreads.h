#pragma once
// Qt converts and scales large images on its shared thread pool, which by
// default starts one thread per core and keeps them idle for 30 s. The
// game's pictures are small: one pooled thread, ended soon after use.
namespace kestrova::platform {

void CapImageThreads();

}  // namespace kestrova::platform
