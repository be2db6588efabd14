// Checkpoint Lima: an HQ behind a walled yard, a gate to the north, towers at the corners
// X east, Y north, in metres

if (!isServer) exitWith {};
private _objects = [];
_hq = createVehicle ["Land_Cargo_HQ_V1_F", [6120, 10250, 0], [], 0, "CAN_COLLIDE"];
_hq setDir 0;
_w0 = createVehicle ["Land_HBarrier_5_F", [6090, 10225, 0], [], 0, "CAN_COLLIDE"]; _w0 setDir 0;
_w1 = createVehicle ["Land_HBarrier_5_F", [6090, 10275, 0], [], 0, "CAN_COLLIDE"]; _w1 setDir 180;
_w2 = createVehicle ["Land_HBarrier_5_F", [6096, 10225, 0], [], 0, "CAN_COLLIDE"]; _w2 setDir 0;
_w3 = createVehicle ["Land_HBarrier_5_F", [6096, 10275, 0], [], 0, "CAN_COLLIDE"]; _w3 setDir 180;
_w4 = createVehicle ["Land_HBarrier_5_F", [6102, 10225, 0], [], 0, "CAN_COLLIDE"]; _w4 setDir 0;
_w5 = createVehicle ["Land_HBarrier_5_F", [6102, 10275, 0], [], 0, "CAN_COLLIDE"]; _w5 setDir 180;
_w6 = createVehicle ["Land_HBarrier_5_F", [6108, 10225, 0], [], 0, "CAN_COLLIDE"]; _w6 setDir 0;
_w7 = createVehicle ["Land_HBarrier_5_F", [6108, 10275, 0], [], 0, "CAN_COLLIDE"]; _w7 setDir 180;
_w8 = createVehicle ["Land_HBarrier_5_F", [6114, 10225, 0], [], 0, "CAN_COLLIDE"]; _w8 setDir 0;
_w9 = createVehicle ["Land_HBarrier_5_F", [6120, 10225, 0], [], 0, "CAN_COLLIDE"]; _w9 setDir 0;
_w10 = createVehicle ["Land_HBarrier_5_F", [6126, 10225, 0], [], 0, "CAN_COLLIDE"]; _w10 setDir 0;
_w11 = createVehicle ["Land_HBarrier_5_F", [6132, 10225, 0], [], 0, "CAN_COLLIDE"]; _w11 setDir 0;
_w12 = createVehicle ["Land_HBarrier_5_F", [6132, 10275, 0], [], 0, "CAN_COLLIDE"]; _w12 setDir 180;
_w13 = createVehicle ["Land_HBarrier_5_F", [6138, 10225, 0], [], 0, "CAN_COLLIDE"]; _w13 setDir 0;
_w14 = createVehicle ["Land_HBarrier_5_F", [6138, 10275, 0], [], 0, "CAN_COLLIDE"]; _w14 setDir 180;
_w15 = createVehicle ["Land_HBarrier_5_F", [6144, 10225, 0], [], 0, "CAN_COLLIDE"]; _w15 setDir 0;
_w16 = createVehicle ["Land_HBarrier_5_F", [6144, 10275, 0], [], 0, "CAN_COLLIDE"]; _w16 setDir 180;
_w17 = createVehicle ["Land_HBarrier_5_F", [6150, 10225, 0], [], 0, "CAN_COLLIDE"]; _w17 setDir 0;
_w18 = createVehicle ["Land_HBarrier_5_F", [6150, 10275, 0], [], 0, "CAN_COLLIDE"]; _w18 setDir 180;
_w19 = createVehicle ["Land_HBarrier_5_F", [6087, 10231, 0], [], 0, "CAN_COLLIDE"]; _w19 setDir 90;
_w20 = createVehicle ["Land_HBarrier_5_F", [6153, 10231, 0], [], 0, "CAN_COLLIDE"]; _w20 setDir 270;
_w21 = createVehicle ["Land_HBarrier_5_F", [6087, 10237, 0], [], 0, "CAN_COLLIDE"]; _w21 setDir 90;
_w22 = createVehicle ["Land_HBarrier_5_F", [6153, 10237, 0], [], 0, "CAN_COLLIDE"]; _w22 setDir 270;
_w23 = createVehicle ["Land_HBarrier_5_F", [6087, 10243, 0], [], 0, "CAN_COLLIDE"]; _w23 setDir 90;
_w24 = createVehicle ["Land_HBarrier_5_F", [6153, 10243, 0], [], 0, "CAN_COLLIDE"]; _w24 setDir 270;
_w25 = createVehicle ["Land_HBarrier_5_F", [6087, 10249, 0], [], 0, "CAN_COLLIDE"]; _w25 setDir 90;
_w26 = createVehicle ["Land_HBarrier_5_F", [6153, 10249, 0], [], 0, "CAN_COLLIDE"]; _w26 setDir 270;
_w27 = createVehicle ["Land_HBarrier_5_F", [6087, 10255, 0], [], 0, "CAN_COLLIDE"]; _w27 setDir 90;
_w28 = createVehicle ["Land_HBarrier_5_F", [6153, 10255, 0], [], 0, "CAN_COLLIDE"]; _w28 setDir 270;
_w29 = createVehicle ["Land_HBarrier_5_F", [6087, 10261, 0], [], 0, "CAN_COLLIDE"]; _w29 setDir 90;
_w30 = createVehicle ["Land_HBarrier_5_F", [6153, 10261, 0], [], 0, "CAN_COLLIDE"]; _w30 setDir 270;
_w31 = createVehicle ["Land_HBarrier_5_F", [6087, 10267, 0], [], 0, "CAN_COLLIDE"]; _w31 setDir 90;
_w32 = createVehicle ["Land_HBarrier_5_F", [6153, 10267, 0], [], 0, "CAN_COLLIDE"]; _w32 setDir 270;

// towers
_t0 = createVehicle ["Land_Cargo_Patrol_V1_F", [6089.5, 10227.5, 0], [], 0, "CAN_COLLIDE"];
_t1 = createVehicle ["Land_Cargo_Patrol_V1_F", [6151.5, 10227.5, 0], [], 0, "CAN_COLLIDE"];
_t2 = createVehicle ["Land_Cargo_Patrol_V1_F", [6089.5, 10273.5, 0], [], 0, "CAN_COLLIDE"];
_t3 = createVehicle ["Land_Cargo_Patrol_V1_F", [6151.5, 10273.5, 0], [], 0, "CAN_COLLIDE"];

// the gate and its lights
_gate = createVehicle ["Land_BarGate_F", [6120, 10277.5, 0], [], 0, "CAN_COLLIDE"];
_l1 = "Land_LampShabby_F" createVehicle [6113.5, 10280, 0];
_l2 = "Land_LampShabby_F" createVehicle [6126.5, 10280, 0];

// the yard
_truck = createVehicle ["B_Truck_01_covered_F", [6100, 10240, 0], [], 0, "NONE"]; _truck setDir 90;
_box = createVehicle ["Box_NATO_Ammo_F", [6138, 10236.5, 0], [], 0, "NONE"];
_flag = "Flag_NATO_F" createVehicle [6132, 10262, 0];
private _grp = createGroup west;
"B_Soldier_TL_F" createUnit [[6118, 10270, 0], _grp];
_u = _grp createUnit ["B_Soldier_F", [6122, 10270, 0], [], 0, "FORM"];
_m = createMarker ["lima_hq", [6120, 10250]]; _m setMarkerType "b_hq";
{ _x allowDamage false } forEach _objects;
