# make run   - install what is missing, build and start Kurvilo
# make test  - install what is missing, build with sanitizers and run every test headless
JOBS ?= $(shell nproc)
RELEASE := build/release
TESTDIR := build/test

.PHONY: setup build run test bench clean

setup:
	@bash scripts/setup.sh

build: setup
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKURVILO_TESTS=OFF
	cmake --build $(RELEASE) -j $(JOBS)

run: build
	$(RELEASE)/src/workspace/kurvilo

test: setup
	CC=clang CXX=clang++ cmake -S . -B $(TESTDIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DKURVILO_SANITIZE=ON -DKURVILO_FUZZ=ON -DKURVILO_BENCH=OFF
	cmake --build $(TESTDIR) -j $(JOBS)
	cd $(TESTDIR) && ctest --output-on-failure -j $(JOBS) --timeout 900

bench: setup
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKURVILO_TESTS=OFF
	cmake --build $(RELEASE) -j $(JOBS)
	bash bench/run.sh $(RELEASE)

clean:
	rm -rf build
