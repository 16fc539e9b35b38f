#pragma once

namespace platform {

// True when an Internet socket can be made and bound on the loopback address.
bool isNetworkReady() noexcept;

} // namespace platform
