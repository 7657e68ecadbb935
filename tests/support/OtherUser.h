#pragma once
// A user without the powers of root, for what a file's permissions refuse:
// root may write any file, as the shell lets it.

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

#include <optional>

#include "support/Subprocess.h"

struct OtherUser {
  uid_t m_nUser = 0;
  gid_t m_nGroup = 0;
  /// The test runs as root and a child has to become the user.
  bool m_bSwitch = false;
};

/// In a child: takes the user's identity; false when that failed.
inline bool BecomeUser(const OtherUser& user)
{
  if (!user.m_bSwitch) return true;
  return setgroups(0, nullptr) == 0 && setgid(user.m_nGroup) == 0 && setuid(user.m_nUser) == 0;
}

/// The test's own user when it is not root, else "nobody" when a child can
/// become it; none when neither is possible.
inline std::optional<OtherUser> UnprivilegedUser()
{
  if (geteuid() != 0) return OtherUser{geteuid(), getegid(), false};
  const passwd* nobody = getpwnam("nobody");
  if (!nobody || nobody->pw_uid == 0) return std::nullopt;
  const OtherUser user{nobody->pw_uid, nobody->pw_gid, true};
  if (ExitStatusOf([&user] { return BecomeUser(user) && geteuid() != 0 ? 0 : 1; }) != 0) return std::nullopt;
  return user;
}
