#pragma once

namespace zorvane::test {

// Leaves the process only the rights that files' modes give: root becomes nobody, and a user who holds every
// right in a user namespace of its own, as a test with a small disk does, gives them up. For a child process
// that is to meet the refusals an ordinary user meets; false when it could not be done.
bool BecomeOrdinaryUser();

}  // namespace zorvane::test
