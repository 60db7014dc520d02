#pragma once
// What the road benchmark's driver (road_speed.cpp) and its client program (road_client.cpp)
// agree on: the mainline the seed holds and the user both servers let in.

namespace road_bench {

constexpr const char* kMainline = "Bench";
constexpr const char* kUser = "ann";
constexpr const char* kPassword = "pw-ann";

}  // namespace road_bench
