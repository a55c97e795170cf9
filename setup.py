"""Builds the korva package for pip: the module korva._engine with CMake (only that target, with
the tests and the programs left out), the package's Python files from python/korva, and the
schema of the model document beside them. The version is the project's, from CMakeLists.txt.

Everything setuptools writes goes to build/pip, beside the CMake build of a developer."""
import os
import pathlib
import re
import shlex
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext
from setuptools.command.build_py import build_py

SOURCE = pathlib.Path(__file__).resolve().parent
WORK = SOURCE / "build" / "pip"
SCHEMA = SOURCE / "schema" / "korva-model.schema.json"


def project_version():
    text = (SOURCE / "CMakeLists.txt").read_text()
    return re.search(r"project\(korva VERSION ([0-9.]+)", text).group(1)


class CMakeBuild(build_ext):
    """Configures the CMake project and builds the module's target; KORVA_CMAKE_ARGS adds
    arguments to the configuration (a compiler launcher, say)."""

    def build_extension(self, ext):
        target = pathlib.Path(self.get_ext_fullpath(ext.name)).resolve()
        build_dir = pathlib.Path(self.build_temp).resolve() / "cmake"
        configure = ["cmake", "-S", str(SOURCE), "-B", str(build_dir),
                     "-DCMAKE_BUILD_TYPE=Release", "-DKORVA_TESTS=OFF", "-DKORVA_PROGRAMS=OFF",
                     "-DKORVA_BENCHMARKS=OFF", f"-DPython_EXECUTABLE={sys.executable}"]
        if shutil.which("ninja"):
            configure += ["-G", "Ninja"]
        configure += shlex.split(os.environ.get("KORVA_CMAKE_ARGS", ""))
        subprocess.run(configure, check=True)
        subprocess.run(["cmake", "--build", str(build_dir), "--target", "korva_python",
                        "--parallel", str(os.cpu_count() or 1)], check=True)
        built = sorted((build_dir / "python" / "korva").glob("_engine*.so"))
        if not built:
            raise RuntimeError("the CMake build made no korva/_engine module")
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(built[0], target)


class BuildPy(build_py):
    """The package's Python files, and the schema of the model document beside them."""

    def run(self):
        super().run()
        package = pathlib.Path(self.build_lib) / "korva"
        package.mkdir(parents=True, exist_ok=True)
        shutil.copy2(SCHEMA, package / SCHEMA.name)


WORK.mkdir(parents=True, exist_ok=True)
setup(
    version=project_version(),
    packages=["korva"],
    package_dir={"korva": "python/korva"},
    ext_modules=[Extension("korva._engine", sources=[])],
    cmdclass={"build_ext": CMakeBuild, "build_py": BuildPy},
    options={"build": {"build_base": str(WORK / "build")},
             "egg_info": {"egg_base": str(WORK)}},
    zip_safe=False,
)
