#include "host/TLeasedMapping.h"

#include "host/FileHandle.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sched.h>
#include <sys/mman.h>
#include <sys/stat.h>

namespace host {
namespace {

// What a place of the table holds.
enum TPlaceState : int {
    Free,
    Leased, // the file's pages, under the lease
    Busy,   // being copied by the signal handler, or given up by its owner
    Copied, // a copy of the bytes; the lease was given back
};

// A file mapped under a lease, as the signal handler finds it: by the descriptor the lease
// is held on. Only atomics and plain values, which a handler may read.
struct TPlace {
    std::atomic<int> State{Free};
    std::atomic<int> Descriptor{-1};
    char* Memory = nullptr;
    size_t Size = 0;
};

constexpr size_t PlaceCount = 16;
std::array<TPlace, PlaceCount> Places;

// The previous handler of the lease-break signal, for any other use of the signal.
struct sigaction Previous {};
std::mutex InstallLock;

size_t PageRounded(size_t size) {
    const auto page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    return (size + page - 1) / page * page;
}

int BreakSignal() {
    return TLeasedMapping::BreakSignal();
}

// Puts a copy of the mapped bytes in place of the mapping, at the same addresses, and gives
// the lease back. Without memory for the copy the lease is kept: the one who wants the file
// waits for the system's lease-break time, and the bytes stay the file's meanwhile.
void CopyOut(TPlace& place) {
    const size_t length = PageRounded(place.Size);
    void* copy =
        ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (copy == MAP_FAILED) {
        place.State.store(Leased);
        return;
    }
    std::memcpy(copy, place.Memory, place.Size);
    ::mprotect(copy, length, PROT_READ);
    if (::mremap(copy, length, length, MREMAP_MAYMOVE | MREMAP_FIXED, place.Memory) == MAP_FAILED) {
        ::munmap(copy, length);
        place.State.store(Leased);
        return;
    }
    const int descriptor = place.Descriptor.exchange(-1);
    ::fcntl(descriptor, F_SETLEASE, F_UNLCK);
    ::close(descriptor);
    place.State.store(Copied);
}

extern "C" void OnLeaseBreak(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    bool ours = false;
    // A lease break comes from the system, naming the descriptor (a signal sent by a program
    // names none).
    const bool fromLease = info != nullptr && info->si_code == POLL_MSG;
    for (TPlace& place : Places) {
        if (!fromLease || place.Descriptor.load() != info->si_fd) {
            continue;
        }
        ours = true;
        int leased = Leased;
        if (place.State.compare_exchange_strong(leased, Busy)) {
            CopyOut(place);
        }
    }
    errno = savedErrno;
    if (ours) {
        return;
    }
    if ((Previous.sa_flags & SA_SIGINFO) != 0 && Previous.sa_sigaction != nullptr) {
        Previous.sa_sigaction(signal, info, context);
    } else if (Previous.sa_handler != SIG_DFL && Previous.sa_handler != SIG_IGN &&
               Previous.sa_handler != nullptr) {
        Previous.sa_handler(signal);
    }
}

// Makes OnLeaseBreak the signal's handler unless it is already (another part of the program
// may have put its own in the meantime); the one it replaces serves every other use.
bool InstallHandler() {
    const std::lock_guard<std::mutex> hold(InstallLock);
    struct sigaction current {};
    if (::sigaction(BreakSignal(), nullptr, &current) != 0) {
        return false;
    }
    if ((current.sa_flags & SA_SIGINFO) != 0 && current.sa_sigaction == OnLeaseBreak) {
        return true;
    }
    // Kept before ours is put in, so that a signal that comes at once finds it.
    Previous = current;
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_sigaction = OnLeaseBreak;
    // Restarted, so that the calls a break interrupts in other code go on as if nothing
    // happened.
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    return ::sigaction(BreakSignal(), &action, nullptr) == 0;
}

// A place of the table taken for a new mapping, or none.
TPlace* TakePlace() {
    for (TPlace& place : Places) {
        int free = Free;
        if (place.State.compare_exchange_strong(free, Busy)) {
            return &place;
        }
    }
    return nullptr;
}

// Takes a read lease on the file open as `descriptor`, which is to be told by the break
// signal; false when the system refuses one.
bool TakeLease(int descriptor) {
    f_owner_ex owner{F_OWNER_PID, ::getpid()};
    return ::fcntl(descriptor, F_SETSIG, BreakSignal()) == 0 &&
           ::fcntl(descriptor, F_SETOWN_EX, &owner) == 0 &&
           ::fcntl(descriptor, F_SETLEASE, F_RDLCK) == 0;
}

} // namespace

int TLeasedMapping::BreakSignal() {
    return SIGRTMIN + 3;
}

std::unique_ptr<TLeasedMapping> TLeasedMapping::Map(int descriptor, size_t size) {
    if (size == 0 || !InstallHandler()) {
        return nullptr;
    }
    TPlace* place = TakePlace();
    if (place == nullptr) {
        return nullptr;
    }
    // A descriptor of our own, so that the caller's closing it keeps the lease.
    TFileHandle file(::fcntl(descriptor, F_DUPFD_CLOEXEC, 0));
    struct stat info {};
    if (file.Get() < 0 || !TakeLease(file.Get())) {
        place->State.store(Free);
        return nullptr;
    }
    // Under the lease the file can no longer change: what it holds now is what is mapped.
    if (::fstat(file.Get(), &info) != 0 || static_cast<uint64_t>(info.st_size) != size) {
        ::fcntl(file.Get(), F_SETLEASE, F_UNLCK);
        place->State.store(Free);
        return nullptr;
    }
    void* memory = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.Get(), 0);
    if (memory == MAP_FAILED) {
        ::fcntl(file.Get(), F_SETLEASE, F_UNLCK);
        place->State.store(Free);
        return nullptr;
    }
    ::madvise(memory, size, MADV_SEQUENTIAL);
    place->Memory = static_cast<char*>(memory);
    place->Size = size;
    place->Descriptor.store(file.Get());
    file.Release();
    place->State.store(Leased);
    return std::unique_ptr<TLeasedMapping>(new TLeasedMapping(
        static_cast<size_t>(place - Places.data()), static_cast<char*>(memory), size));
}

TLeasedMapping::~TLeasedMapping() {
    TPlace& held = Places[place];
    // Waits for a copy the handler is making in another thread.
    for (;;) {
        int state = held.State.load();
        if (state != Busy && held.State.compare_exchange_strong(state, Busy)) {
            break;
        }
        ::sched_yield();
    }
    if (const int descriptor = held.Descriptor.exchange(-1); descriptor >= 0) {
        ::fcntl(descriptor, F_SETLEASE, F_UNLCK);
        ::close(descriptor);
    }
    ::munmap(memory, PageRounded(size));
    held.Memory = nullptr;
    held.Size = 0;
    held.State.store(Free);
}

bool TLeasedMapping::InFile() const {
    return Places[place].State.load() == Leased;
}

} // namespace host
