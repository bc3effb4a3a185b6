#pragma once

namespace biotest {

// The installed test runs set-group-id, and the system then keeps the
// session bus's address from the libraries it uses, which would cut it off
// from screen readers. The launcher, an ordinary program, asks the session
// bus for the address of the accessibility bus and hands it on in
// AT_SPI_BUS_ADDRESS, which the toolkit's accessibility bridge takes first.
// Nothing is done when the variable is set already or there is no bus.
void passOnTheAccessibilityBus(int argc, char *argv[]);

} // namespace biotest
