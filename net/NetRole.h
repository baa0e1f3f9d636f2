#pragma once
// This side's part in the connection, and the values the turn takes.

namespace kestrova::net {

enum class NetRole : int { Unconnected = 0, Connector = 1, Acceptor = 2 };

constexpr NetRole OtherRole(NetRole r) { return r == NetRole::Connector ? NetRole::Acceptor : NetRole::Connector; }

}  // namespace kestrova::net
