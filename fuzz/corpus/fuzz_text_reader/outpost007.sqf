// outpost
_v = createVehicle [_t, [1000, 3000, 0], [], 0, _m];
_v setPos [1400, 3800, 0];
_v setDir 90;
};
