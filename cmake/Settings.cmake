# The maker's values. They reach the code through platform/settings.h.

set(ZORVANE_SERVER "" CACHE STRING "Address of the server for draws, messages and updates; empty means no network contact")
set(ZORVANE_WEB_SITE "https://example.invalid" CACHE STRING "The maker's web site")
set(ZORVANE_MAIL "zorvane@example.invalid" CACHE STRING "The maker's mail address")
