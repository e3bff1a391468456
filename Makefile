# make run   configures, builds and starts the program (ARGS="..." passed on)
# make test  configures, builds (with the sanitizers) and runs every test
# make package  builds the Debian package build/rz5270_VERSION_ARCH.deb
# Each first installs the Debian packages it needs when they are missing
# (tools/setup/need); make setup installs everything the tests need.
BUILD      ?= build
TEST_BUILD ?= build-test
JOBS       ?= $(shell nproc)

.PHONY: all setup build run test bench install package clean format

all: build

setup:
	tools/setup/need test

build:
	tools/setup/need run
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRZ5270_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/rz5270 $(ARGS)

test:
	tools/setup/need test
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DRZ5270_SANITIZE=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

bench:
	tools/setup/need bench
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DRZ5270_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	./build-bench/rz5270_bench

install: build
	cmake --install $(BUILD) --prefix $(or $(PREFIX),/usr/local)

package: build
	tools/setup/need package
	cd $(BUILD) && cpack -G DEB

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(TEST_BUILD) build-bench
