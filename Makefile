# SPDX-License-Identifier: GPL-3.0-or-later
# make run        - install what is missing, build and start Kurvilo
# make test       - install what is missing, build with sanitizers and run every test headless
# make package    - the Debian package kurvilo_<version>_<arch>.deb in build/package
# make screenshot - renews packaging/screenshot.png (the AppStream screenshot) by a test run
# make translations - brings translations/*.ts up to date with the texts in src/ (lupdate)
JOBS ?= $(shell nproc)
RELEASE := build/release
TESTDIR := build/test

.PHONY: setup build run test test-build bench package screenshot translations clean

setup:
	@bash scripts/setup.sh

build: setup
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKURVILO_TESTS=OFF
	cmake --build $(RELEASE) -j $(JOBS)

run: build
	$(RELEASE)/src/program/kurvilo

test: test-build
	cd $(TESTDIR) && ctest --output-on-failure -j $(JOBS) --timeout 900

test-build: setup
	CC=clang CXX=clang++ cmake -S . -B $(TESTDIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DKURVILO_SANITIZE=ON -DKURVILO_FUZZ=ON -DKURVILO_BENCH=OFF
	cmake --build $(TESTDIR) -j $(JOBS)

bench: setup
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKURVILO_TESTS=OFF
	cmake --build $(RELEASE) -j $(JOBS)
	bash bench/run.sh $(RELEASE)

package: build
	cd $(RELEASE) && cpack -G DEB -B $(CURDIR)/build/package
	@ls -1 build/package/*.deb

screenshot: test-build
	cd $(TESTDIR) && ctest -R '^e2e\.screenshot$$' --output-on-failure
	cp $(TESTDIR)/artifacts/e2e/screenshot.png packaging/screenshot.png

translations: setup
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKURVILO_TESTS=OFF
	cmake --build $(RELEASE) --target update_translations

clean:
	rm -rf build
