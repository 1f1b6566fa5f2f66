// The smallest X session manager (XSMP over libSM/libICE) for the whole-program tests: one
// client at a time, driven by lines on stdin.
//   first line out:   the SESSION_MANAGER value for the client
//   "registered"      once a client has registered and finished its first save-yourself
//   in "checkpoint"   a save-yourself without shutdown  -> out "saved <0|1>"
//   in "logout"       a save-yourself with shutdown     -> out "saved <0|1>"
//   in "die"          the log-off takes place           -> out "closed" when the client hangs up
//   in "drop"         the connection ends without a word -> out "closed"
// Every save-yourself is local, without interaction, and phase 2 is granted at once.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

SmsConn client = nullptr;
IceConn clientIce = nullptr;
bool firstSave = true;

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

void SaveYourself(bool shutdown) {
  SmsSaveYourself(client, SmSaveLocal, shutdown ? True : False, SmInteractStyleNone, False);
}

Status RegisterClient(SmsConn conn, SmPointer, char* previousId) {
  char* id = SmsGenerateClientID(conn);
  SmsRegisterClientReply(conn, id ? id : const_cast<char*>("1hopvale-test-client"));
  std::free(id);
  std::free(previousId);
  // The protocol's rule for a new client: an initial save-yourself, which is a checkpoint.
  SaveYourself(false);
  return 1;
}

void InteractRequest(SmsConn conn, SmPointer, int) {
  SmsInteract(conn);
}
void InteractDone(SmsConn, SmPointer, Bool) {}
void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void Phase2Request(SmsConn conn, SmPointer) {
  SmsSaveYourselfPhase2(conn);
}

void SaveYourselfDone(SmsConn, SmPointer, Bool success) {
  if (firstSave) {
    firstSave = false;
    Say("registered");
    return;
  }
  Say(std::string("saved ") + (success ? "1" : "0"));
}

void CloseConnection(SmsConn conn, SmPointer, int count, char** reasons) {
  SmFreeReasons(count, reasons);
  IceConn ice = SmsGetIceConnection(conn);
  SmsCleanUp(conn);
  IceSetShutdownNegotiation(ice, False);
  IceCloseConnection(ice);
  client = nullptr;
  clientIce = nullptr;
  Say("closed");
}

void SetProperties(SmsConn, SmPointer, int count, SmProp** properties) {
  for (int i = 0; i < count; ++i) SmFreeProperty(properties[i]);
  std::free(properties);
}
void DeleteProperties(SmsConn, SmPointer, int count, char** names) {
  for (int i = 0; i < count; ++i) std::free(names[i]);
  std::free(names);
}
void GetProperties(SmsConn conn, SmPointer) {
  SmsReturnProperties(conn, 0, nullptr);
}

Status NewClient(SmsConn conn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**) {
  client = conn;
  firstSave = true;
  std::memset(callbacks, 0, sizeof *callbacks);
  callbacks->register_client.callback = RegisterClient;
  callbacks->interact_request.callback = InteractRequest;
  callbacks->interact_done.callback = InteractDone;
  callbacks->save_yourself_request.callback = SaveYourselfRequest;
  callbacks->save_yourself_phase2_request.callback = Phase2Request;
  callbacks->save_yourself_done.callback = SaveYourselfDone;
  callbacks->close_connection.callback = CloseConnection;
  callbacks->set_properties.callback = SetProperties;
  callbacks->delete_properties.callback = DeleteProperties;
  callbacks->get_properties.callback = GetProperties;
  *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
          SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
          SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
          SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
  return 1;
}

// Only local test clients reach the socket: no cookies to hand out.
Bool AnyHost(char*) {
  return True;
}

}  // namespace

// A broken connection is handled where IceProcessMessages reports it, not by exit().
void KeepGoing(IceConn) {}

int main() {
  IceSetIOErrorHandler(KeepGoing);
  char error[256] = "";
  if (!SmsInitialize("hopvale-test", "1.0", NewClient, nullptr, AnyHost, sizeof error, error)) {
    std::fprintf(stderr, "session_manager: %s\n", error);
    return 1;
  }
  int count = 0;
  IceListenObj* listeners = nullptr;
  if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
    std::fprintf(stderr, "session_manager: %s\n", error);
    return 1;
  }
  for (int i = 0; i < count; ++i) IceSetHostBasedAuthProc(listeners[i], AnyHost);
  char* ids = IceComposeNetworkIdList(count, listeners);
  Say(ids);
  std::free(ids);

  std::string input;
  while (true) {
    std::vector<pollfd> fds = {{STDIN_FILENO, POLLIN, 0}};
    for (int i = 0; i < count; ++i) {
      fds.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
    }
    IceConn polled = clientIce;
    if (polled) fds.push_back({IceConnectionNumber(polled), POLLIN, 0});
    if (::poll(fds.data(), fds.size(), -1) < 0) continue;

    if (fds[0].revents) {
      char buffer[256];
      const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
      if (n <= 0) break;  // the test is over
      input.append(buffer, static_cast<std::size_t>(n));
      for (std::size_t end; (end = input.find('\n')) != std::string::npos;) {
        const std::string command = input.substr(0, end);
        input.erase(0, end + 1);
        if (!client) {
          Say("no client");
        } else if (command == "checkpoint") {
          SaveYourself(false);
        } else if (command == "logout") {
          SaveYourself(true);
        } else if (command == "die") {
          SmsDie(client);
        } else if (command == "drop") {
          // As a manager that loses track of its client: the connection just ends.
          ::shutdown(IceConnectionNumber(clientIce), SHUT_RDWR);
        }
      }
    }
    for (int i = 0; i < count; ++i) {
      if (!fds[1 + i].revents) continue;
      IceAcceptStatus status;
      IceConn ice = IceAcceptConnection(listeners[i], &status);
      if (!ice) continue;
      IceConnectStatus state;
      while ((state = IceConnectionStatus(ice)) == IceConnectPending) {
        if (IceProcessMessages(ice, nullptr, nullptr) == IceProcessMessagesIOError) break;
      }
      if (state == IceConnectAccepted) {
        clientIce = ice;
      } else {
        IceCloseConnection(ice);
      }
    }
    if (polled && polled == clientIce && fds.back().revents) {
      if (IceProcessMessages(polled, nullptr, nullptr) == IceProcessMessagesIOError) {
        if (client) SmsCleanUp(client);
        IceCloseConnection(clientIce);
        client = nullptr;
        clientIce = nullptr;
        Say("closed");
      }
    }
  }
  IceFreeListenObjs(count, listeners);
  return 0;
}
