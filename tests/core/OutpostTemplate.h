#pragma once

namespace kestrovan::testing {

// The outpost template, examples/outpost007.sqf, byte for byte.
inline constexpr char kOutpostTemplate[] = "// outpost\r\n"
                                           "_v = createVehicle [_t, [1000, 3000, 0], [], 0, _m];\r\n"
                                           "_v setPos [1400, 3800, 0];\r\n"
                                           "_v setDir 90;\r\n"
                                           "};\r\n";

// Its copy for the new centre West-to-East 5000, North-to-South 2000.
inline constexpr char kOutpostCopy[] = "\r\n"
                                       "// the original center is   1200.0000 , 3400.0000\r\n"
                                       "// the calculated offset is 3800.0000 , 9950.0000\r\n"
                                       "// the new base center is   5000.0000 , 13350.0000\r\n"
                                       "\r\n"
                                       "_v = createVehicle [_t, [ 4800.0000 , 12950.0000, 0], [], 0, _m];\r\n"
                                       "_v setPos [ 5200.0000 , 13750.0000, 0];\r\n"
                                       "_v setDir 90;\r\n"
                                       "};\r\n"
                                       "\r\n";

} // namespace kestrovan::testing
