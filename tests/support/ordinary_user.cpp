/*
 * Gives up root by changing ids, and a namespace's rights by emptying the capability sets.
 */
#include "support/ordinary_user.h"

#include <grp.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zorvane::test {

bool BecomeOrdinaryUser() {
  constexpr uid_t kNobody = 65534;
  // The user changes last, as nobody may not change groups.
  if (geteuid() == 0) return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3]{};
  return syscall(SYS_capset, &header, none) == 0;
}

}  // namespace zorvane::test
