/*
 * Turns a failed responder state into its hint in Chinese; Available, and a value outside the
 * enum, give an empty string.
 */
#include "PeerFinder.h"

namespace kestrova::netio {

QString PeerFinder::ResponderHint(Responder state) {
    switch (state) {
    case Responder::Available: return {};
    case Responder::NoSystemBus: return QStringLiteral("没有找到系统 D-Bus（dbus 未运行），无法查找局域网中的玩家");
    case Responder::NoDaemon: return QStringLiteral("没有找到 Avahi 服务（avahi-daemon 未运行）");
    case Responder::Failed: return QStringLiteral("Avahi 服务出错，无法查找局域网中的玩家");
    }
    return {};
}

}  // namespace kestrova::netio
