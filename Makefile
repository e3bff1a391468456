# make run   configures, builds and starts the program (ARGS="..." passed on)
# make test  configures, builds (with the sanitizers) and runs every test
# make package  builds the Debian package build/rz5270_VERSION_ARCH.deb
BUILD      ?= build
TEST_BUILD ?= build-test
JOBS       ?= $(shell nproc)

.PHONY: all build run test bench install package clean format

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRZ5270_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/rz5270 $(ARGS)

test:
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DRZ5270_SANITIZE=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

bench:
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DRZ5270_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	./build-bench/rz5270_bench

install: build
	cmake --install $(BUILD) --prefix $(or $(PREFIX),/usr/local)

package: build
	cd $(BUILD) && cpack -G DEB

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(TEST_BUILD) build-bench
